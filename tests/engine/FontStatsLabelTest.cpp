#include "engine/FontStatsLabel.h"

#include "media/FontQuad.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A graph is its frame (a closed strip of five vertices) and its line (one
// vertex a point), both drawn untextured; the design screen's bottom edge
// lies 240 units below its centre.
TEST(FontStatsLabelTest, DrawsTheGraphsFrameAndLineAtTheScreensBottom)
{
    HeadlessEngine headless;
    headless.start();
    FontQuad font;
    FontStatsLabel label(font);
    EXPECT_EQ(label.screenBottom(), -240.0f);

    StatsGraph graph{5.0f, -192.0f, 103.0f, -240.0f, 0.5f, {{5.0f, -240.0f}, {54.0f, -201.6f}, {103.0f, -220.8f}}, {}};
    std::vector<std::string>& calls = headless.device.calls;
    calls.clear();
    label.drawGraph(graph);
    std::vector<std::string> strips;
    for (const std::string& call : calls)
        if (call.starts_with("draw ") && call.find(" lineStrip ") != std::string::npos)
            strips.push_back(call.substr(call.find(" lineStrip ")));
    EXPECT_EQ(strips, (std::vector<std::string>{" lineStrip 0 5", " lineStrip 0 3"}));
}

}  // namespace
