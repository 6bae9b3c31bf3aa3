/*
 * Tests parsing of the simulated-line text "loss,latency,jitter", the reason given for each
 * refused text, and how a new connection takes its line from the environment variable. The fixture
 * owns a temporary folder and a logger writing into it, and logged() reads that log back, so the
 * environment test can find the message each row expects. Accepted rows pair a text with the three
 * numbers it must yield; Refused rows pair a text with the exact reason expected.
 */
#include "net/SimulatedLine.h"

#include "core/Logger.h"
#include "headless/LoopbackNetwork.h"
#include "net/NetConnection.h"

#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Accepted {
    const char* text;
    double loss, latency, jitter;
};

struct Refused {
    const char* text;
    const char16_t* why;
};

// A network on a clock of the test's own, logging into a file of its own.
class SimulatedLineTest : public ::testing::Test {
protected:
    std::vector<std::string> logged() const { return logTexts(logPath); }

    TemporaryFolder folder;
    std::filesystem::path logPath = folder.path() / "SimulatedLineTest.log";
    // Members are initialised in declaration order, so logPath is ready before the logger opens
    // it.
    Logger logger{logPath.u16string()};
    LoopbackNetwork line;
};

}  // namespace

TEST_F(SimulatedLineTest, ThreePlainNumbersInRangeAreALine)
{
    // Bounds are inclusive (loss 1, latency and jitter 10 are accepted), and ".5" needs no leading
    // digit.
    const Accepted cases[] = {
        {"0.3,0.1,0.2", 0.3, 0.1, 0.2},
        {"0,0,0", 0.0, 0.0, 0.0},
        {"1,10,10", 1.0, 10.0, 10.0},
        {"0.05,2,.5", 0.05, 2.0, 0.5},
    };
    for (const Accepted& c : cases) {
        std::u16string refusal;
        std::optional<SimulatedLine> line = SimulatedLine::parse(c.text, refusal);
        ASSERT_TRUE(line) << c.text;
        EXPECT_EQ(line->loss, c.loss) << c.text;
        EXPECT_EQ(line->latency, c.latency) << c.text;
        EXPECT_EQ(line->jitter, c.jitter) << c.text;
        // On success the refusal text is left empty.
        EXPECT_EQ(refusal, u"") << c.text;
    }
}

TEST_F(SimulatedLineTest, AnythingElseIsRefusedWithTheReason)
{
    const char16_t* commas = u"three numbers separated by commas expected";
    const char16_t* loss = u"a loss from 0 to 1 expected";
    const char16_t* latency = u"a latency from 0 to 10 s expected";
    const char16_t* jitter = u"a jitter from 0 to 10 s expected";
    // The reason names the field at fault: a wrong number of fields or separators gives the commas
    // reason. A leading space, a plus sign or an exponent makes the loss the bad field, a trailing
    // space the jitter, and 1e400 is refused rather than taken as infinite.
    const Refused cases[] = {
        {"", commas},
        {"0.3", commas},
        {"0.3,0.1", commas},
        {"0.3,0.1,0.2,0.4", commas},
        {"0.3;0.1;0.2", commas},
        {",0.1,0.2", loss},
        {"a,0.1,0.2", loss},
        {"1.5,0.1,0.2", loss},
        {"-0.1,0.1,0.2", loss},
        {"nan,0.1,0.2", loss},
        {" 0.3,0.1,0.2", loss},
        {"+0.3,0.1,0.2", loss},
        {"3e-1,0.1,0.2", loss},
        {"0.3,,0.2", latency},
        {"0.3,inf,0.2", latency},
        {"0.3,10.5,0.2", latency},
        {"0.3,0.1s,0.2", latency},
        {"0.3,0.1,", jitter},
        {"0.3,0.1,-1", jitter},
        {"0.3,0.1,0.2 ", jitter},
        {"0.3,0.1,1e400", jitter},
    };
    for (const Refused& c : cases) {
        std::u16string refusal;
        EXPECT_FALSE(SimulatedLine::parse(c.text, refusal)) << c.text;
        EXPECT_EQ(refusal, c.why) << c.text;
    }
}

// Every connection the program opens takes the line the environment asks
// for; a refused value is logged and leaves the line clean.
TEST_F(SimulatedLineTest, ConnectionsTakeTheLineTheEnvironmentAsksFor)
{
    struct Case {
        const char* value;
        double loss, latency, jitter;
        const char* logLine;
    };
    // The unset row expects a clean line and checks no log line.
    const Case cases[] = {
        {nullptr, 0.0, 0.0, 0.0, nullptr},
        {"0.3,0.1,0.2", 0.3, 0.1, 0.2,
         "SimulatedLine::applyTo(): Simulating a poor line: loss 0.300, latency 0.100 s, jitter 0.200 s."},
        {"0.3,0.1", 0.0, 0.0, 0.0,
         "SimulatedLine::fromEnvironment(): QZ7_SIMULATED_LINE=\"0.3,0.1\" refused: three numbers separated by "
         "commas expected; the line is not simulated."},
        {"2,0,0", 0.0, 0.0, 0.0,
         "SimulatedLine::fromEnvironment(): QZ7_SIMULATED_LINE=\"2,0,0\" refused: a loss from 0 to 1 expected; the "
         "line is not simulated."},
    };
    for (const Case& c : cases) {
        ScopedEnvironmentVariable variable(SimulatedLine::kEnvironmentVariable, c.value);
        // Constructing a connection is enough to pick up the line from the environment.
        const NetConnection connection(NetAddress(u"127.0.0.1:0"));
        EXPECT_EQ(connection.simulatedLossRate, c.loss) << (c.value ? c.value : "unset");
        EXPECT_EQ(connection.simulatedLatency, c.latency) << (c.value ? c.value : "unset");
        EXPECT_EQ(connection.simulatedJitter, c.jitter) << (c.value ? c.value : "unset");
        if (c.logLine) {
            const std::vector<std::string> lines = logged();
            // The log keeps lines from earlier rows, so the expected line is searched for among
            // all of them.
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.logLine), lines.end()) << c.logLine;
        }
    }
}
