#pragma once
// An ini text held whole in memory: sections of keys with text values, asked
// about with typed getters and written back with save().
//
// The format has no escapes. Each line is trimmed of blanks; a line that
// starts with ";" is a comment a player wrote and is skipped (the game writes
// none, and a save drops them); a line without "=" names the current section (its first and last character,
// normally the brackets, are dropped); a line with "=" is a key and its value,
// split at the first "=" and not trimmed around it. Keys before any header
// belong to the section named "". A key given twice keeps its first value.
// Files are read as UTF-8, or UTF-16 little-endian after FF FE, and written
// as UTF-8 with a byte-order mark and CR LF line ends.
//
// Readers ask hasKey first and store their default when the key is missing,
// so a getter never meets a missing key in a working game: when one does, the
// game ends with an error report.

#include <cstdint>
#include <string>
#include <unordered_map>

class ByteBuffer;
class FileManager;

class MemoryIniFile {
public:
    // Reads the file when it exists, through the active file manager (from the
    // archives or the disk, as it decides) or, without one, from the disk;
    // otherwise the ini starts empty. save() writes to this path.
    explicit MemoryIniFile(const std::u16string& path);
    // Parses ini text received from elsewhere; such an ini has no path to save to.
    explicit MemoryIniFile(const ByteBuffer& text);
    virtual ~MemoryIniFile();

    // Every operation that names a section adds it empty when it is missing,
    // so the next save writes its header even when nothing is stored in it.
    bool hasKey(const std::u16string& section, const std::u16string& key);
    // The sections read or named so far.
    int32_t sectionCount() const { return int32_t(sections.size()); }

    std::u16string getString(const std::u16string& section, const std::u16string& key);
    // The number the value starts with, after blanks; 0 when there is none.
    int32_t getInt(const std::u16string& section, const std::u16string& key);
    double getDouble(const std::u16string& section, const std::u16string& key);
    // True exactly when the value starts with a capital "Y".
    bool getBool(const std::u16string& section, const std::u16string& key);

    // Replaces the key's value; numbers are written "%d" and "%.8lf", flags "Yes" and "No".
    void setString(const std::u16string& section, const std::u16string& key, const std::u16string& value);
    void setInt(const std::u16string& section, const std::u16string& key, int32_t value);
    void setDouble(const std::u16string& section, const std::u16string& key, double value);
    void setBool(const std::u16string& section, const std::u16string& key, bool value);

    // The bytes save() writes: sections in name order, keys in name order
    // within them, so that a file only changes where its contents do.
    std::string toFileBytes() const;

    // Replaces the file at path once the new one is whole. False when there is
    // no path or the file could not be written; the old file then stays.
    bool save() const;

    std::u16string path;

private:
    using Section = std::unordered_map<std::u16string, std::u16string>;

    void loadThrough(FileManager& files);
    void loadFromDisk();
    void parse(const ByteBuffer& text);
    Section& findSection(const std::u16string& section);

    std::unordered_map<std::u16string, Section> sections;
};
