#pragma once
// The ways a file of the player's gets damaged, each done to a good file's
// bytes: every reader of such a file meets the same table.

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

// One way a file gets damaged, done to a good file in place. The folder that
// takes the file's place holds a file of its own, so that it is seen moved whole.
struct Damage {
    const char* what;
    bool bFolder;
    // The damaged bytes made from the good ones; recordAt is where the record
    // (not the header) starts.
    std::function<std::string(const std::string& good, size_t recordAt)> damage;
};

inline const std::vector<Damage>& damages()
{
    static const std::vector<Damage> table = {
        {"zero length", false, [](const std::string&, size_t) { return std::string(); }},
        {"one byte cut off", false, [](const std::string& good, size_t) { return good.substr(0, good.size() - 1); }},
        {"cut in half", false, [](const std::string& good, size_t) { return good.substr(0, good.size() / 2); }},
        {"one bit flipped in the record", false,
         [](const std::string& good, size_t recordAt) {
             std::string bytes = good;
             const size_t at = recordAt + (bytes.size() - recordAt) / 2;
             bytes[at] = char(bytes[at] ^ 0x10);
             return bytes;
         }},
        {"random bytes of the right size", false,
         [](const std::string& good, size_t) {
             std::mt19937 random(7);
             std::string bytes(good.size(), '\0');
             for (char& c : bytes)
                 c = char(random());
             return bytes;
         }},
        {"a folder in its place", true, [](const std::string&, size_t) { return std::string(); }},
    };
    return table;
}

// Damages the file in place and returns what now stands there (the bytes; for
// a folder, its inner file's).
inline std::string damageFile(const Damage& damage, const std::filesystem::path& file, size_t recordAt)
{
    const std::string good = readFileBytes(file);
    EXPECT_FALSE(good.empty()) << "no good file to damage at " << file;
    std::filesystem::remove_all(file);
    if (damage.bFolder) {
        std::filesystem::create_directory(file);
        writeFileBytes(file / "inside", "what the folder held");
        return "what the folder held";
    }
    const std::string damaged = damage.damage(good, recordAt);
    writeFileBytes(file, damaged);
    return damaged;
}
