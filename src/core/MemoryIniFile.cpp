#include "core/MemoryIniFile.h"

#include "core/ByteBuffer.h"
#include "core/ErrorManager.h"
#include "core/FileManager.h"
#include "core/FileStream.h"
#include "core/FormatString.h"
#include "core/MemoryFile.h"
#include "core/Utf8.h"
#include "core/WideString.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

// Headers are written in brackets, but any first and last character is dropped.
std::u16string sectionNameOfHeader(const std::u16string& line)
{
    if (line.size() < 2)
        return std::u16string();
    return line.substr(1, line.size() - 2);
}

// What scanf's "%d" reads from the value's start, except that a number beyond
// the 32-bit range gives its nearest end instead of an undefined result.
int32_t parseInt(std::u16string_view text)
{
    std::string ascii;
    for (char16_t unit : text) {
        if (unit == 0 || unit >= 0x80)
            break;
        ascii.push_back(char(unit));
    }
    long long value = std::strtoll(ascii.c_str(), nullptr, 10);
    return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

template <class Map>
std::vector<const typename Map::value_type*> inNameOrder(const Map& map)
{
    std::vector<const typename Map::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->first < b->first; });
    return entries;
}

void appendLine(std::string& bytes, const std::u16string& line)
{
    bytes += wideToUtf8(line);
    bytes += kLineEnd;
}

}  // namespace

MemoryIniFile::MemoryIniFile(const std::u16string& path) : path(path)
{
    if (FileManager* files = FileManager::active())
        loadThrough(*files);
    else
        loadFromDisk();
}

MemoryIniFile::MemoryIniFile(const ByteBuffer& text)
{
    parse(text);
}

MemoryIniFile::~MemoryIniFile() = default;

void MemoryIniFile::loadThrough(FileManager& files)
{
    // The file manager decides whether the file comes from the archives or the disk.
    if (!files.exists(path))
        return;
    MemoryFile file(0, path);
    parse(file.buffer);
}

void MemoryIniFile::loadFromDisk()
{
    // Tools and tests that run without a file manager read the disk directly.
    FileStream file(path, FileStream::READ);
    if (!file.isOpen)
        return;
    ByteBuffer bytes;
    bytes.pData = new uint8_t[file.size];
    bytes.size = MemoryFile::readWhole(file, bytes.pData, file.size);
    parse(bytes);
}

void MemoryIniFile::parse(const ByteBuffer& text)
{
    std::u16string currentSection;
    for (std::u16string& line : splitLines(text.toWideString())) {
        trimWhitespace(line);
        // The game writes no comments; a player editing the file may, and a
        // comment must not become a section that captures the keys below it.
        if (line.empty() || line.front() == u';')
            continue;
        size_t equals = line.find(u'=');
        if (equals == std::u16string::npos) {
            currentSection = sectionNameOfHeader(line);
            continue;
        }
        // The first occurrence of a key wins.
        sections[currentSection].try_emplace(line.substr(0, equals), line.substr(equals + 1));
    }
}

MemoryIniFile::Section& MemoryIniFile::findSection(const std::u16string& section)
{
    return sections[section];
}

bool MemoryIniFile::hasKey(const std::u16string& section, const std::u16string& key)
{
    return findSection(section).contains(key);
}

std::u16string MemoryIniFile::getString(const std::u16string& section, const std::u16string& key)
{
    const Section& keys = findSection(section);
    auto found = keys.find(key);
    if (found == keys.end())
        KIV_ERROR(u"Key '%s' could not be found in section '%s'.", key, section);
    return found->second;
}

int32_t MemoryIniFile::getInt(const std::u16string& section, const std::u16string& key)
{
    return parseInt(getString(section, key));
}

double MemoryIniFile::getDouble(const std::u16string& section, const std::u16string& key)
{
    return parseDouble(getString(section, key));
}

bool MemoryIniFile::getBool(const std::u16string& section, const std::u16string& key)
{
    return getString(section, key).starts_with(u'Y');
}

void MemoryIniFile::setString(const std::u16string& section, const std::u16string& key,
                              const std::u16string& value)
{
    findSection(section).insert_or_assign(key, value);
}

void MemoryIniFile::setInt(const std::u16string& section, const std::u16string& key, int32_t value)
{
    setString(section, key, formatString(u"%d", value));
}

void MemoryIniFile::setDouble(const std::u16string& section, const std::u16string& key, double value)
{
    setString(section, key, formatString(u"%.8lf", value));
}

void MemoryIniFile::setBool(const std::u16string& section, const std::u16string& key, bool value)
{
    setString(section, key, value ? u"Yes" : u"No");
}

std::string MemoryIniFile::toFileBytes() const
{
    std::string bytes = kByteOrderMark;
    for (const auto* section : inNameOrder(sections)) {
        appendLine(bytes, u"[" + section->first + u"]");
        for (const auto* entry : inNameOrder(section->second))
            appendLine(bytes, entry->first + u"=" + entry->second);
        bytes += kLineEnd;
    }
    return bytes;
}

bool MemoryIniFile::save() const
{
    if (path.empty())
        return false;
    std::string bytes = toFileBytes();
    // Checked before opening: a stream that is opened replaces the file when it closes.
    if (bytes.size() > INT32_MAX)
        return false;
    FileStream file(path, FileStream::WRITE);
    if (!file.isOpen)
        return false;
    file.write(bytes.data(), int32_t(bytes.size()));
    return file.close();
}
