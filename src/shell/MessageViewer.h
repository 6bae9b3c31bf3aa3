#pragma once
// A list of the latest messages, wrapped to the screen's width: the newest
// at the bottom of the list, the oldest dropped past the line limit. With a
// lifetime, the text fades out during its last second and stays invisible
// until the next message comes.

#include "core/KivBase.h"
#include "media/Vec3.h"

#include <cstdint>
#include <deque>
#include <string>

class FontQuad;

class MessageViewer : public KivBase {
public:
    MessageViewer();

    // Logs the text, wraps it and appends its lines.
    void addMessage(const std::u16string& text);

    void tick(double time, double dt) override;
    void render() override;

    int32_t width = 0;
    uint32_t maxLines = 9;
    // Where the first line stands.
    Vec3 position;
    // Negative: lines run downward.
    float lineSpacing = 0.0f;
    uint32_t color = 0xFFFFFFFF;
    int32_t alignment = 4;
    // Seconds a message shows; 0 for ever.
    double lifetime = 0.0;
    // The newest line stays at the position and older ones rise above it.
    bool bBottomAnchored = false;
    bool bDimOlderLines = false;
    bool bViewerHidden = false;
    FontQuad* pFont = nullptr;
    std::deque<std::u16string> lines;
    double lastMessageTime = 0.0;
    float alpha = 1.0f;
};
