// A test program whose second test ends the process with status 0 when
// QZ7_END_EARLY=1, as a test that closes the game's last screen by ending
// the program would: the runs of the test programs must fail on it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

bool endsEarly()
{
    const char* value = std::getenv("QZ7_END_EARLY");
    return value && std::string(value) == "1";
}

}  // namespace

TEST(EndsEarly, First) {}

TEST(EndsEarly, Second)
{
    if (endsEarly())
        std::exit(0);
}

TEST(EndsEarly, Third) {}

TEST(AnotherSuite, Fourth) {}
