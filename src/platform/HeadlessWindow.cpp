/*
 * Stands in for a screen in tests: events come from a queue the test fills, and each request to
 * place or show the window or cursor is appended to calls as text in the formats the header lists.
 */
#include "platform/HeadlessWindow.h"

std::vector<WindowEvent> HeadlessWindow::pollEvents()
{
    // Copies the queue oldest first and then empties it, so each queued event is returned once and
    // an immediate second poll returns nothing.
    std::vector<WindowEvent> events(pendingEvents.begin(), pendingEvents.end());
    pendingEvents.clear();
    return events;
}

void HeadlessWindow::waitForEvent(int milliseconds)
{
    (void)milliseconds;
}

void HeadlessWindow::setFullScreen(int width, int height)
{
    calls.push_back("setFullScreen " + std::to_string(width) + "x" + std::to_string(height));
}

void HeadlessWindow::setWindowed(int left, int top, int width, int height)
{
    calls.push_back("setWindowed " + std::to_string(left) + "," + std::to_string(top) + " " +
                    std::to_string(width) + "x" + std::to_string(height));
}

void HeadlessWindow::showAtStart()
{
    calls.push_back("showAtStart");
}

void HeadlessWindow::showMessageBox(const std::string& title, const std::string& text)
{
    calls.push_back("messageBox " + title + ": " + text);
}

void HeadlessWindow::showCursor(bool bShow)
{
    calls.push_back(std::string("showCursor ") + (bShow ? "1" : "0"));
}

void HeadlessWindow::warpCursor(int x, int y)
{
    calls.push_back("warpCursor " + std::to_string(x) + "," + std::to_string(y));
}
