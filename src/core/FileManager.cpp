/*
 * Resolves each data-file read either to a mounted wad archive or to the disk, and in wad-creation
 * mode also builds those archives. useWad reads an archive's directory through readWadDirectory
 * and decodeWadRecord into the entries map, and keeps one open stream per archive in openedWads.
 * open and openWad later find an entry by name, slice its bytes from that stream and inflate the
 * compressed ones. In creation mode openDisk records each file it opens under currentWad. The
 * destructor then runs saveSubWad for every recorded archive name twice, once plain and once
 * compressed.
 */
#include "core/FileManager.h"

#include "core/ChildIterator.h"
#include "core/DataFolder.h"
#include "core/ErrorManager.h"
#include "core/GameIdentity.h"
#include "core/GlobalRandom.h"
#include "core/KivCore.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/MemoryFile.h"
#include "core/MemoryStream.h"
#include "core/OpenedWad.h"
#include "core/Utf8.h"
#include "platform/FileSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

KIV_REGISTER_ENGINE_CLASS_NO_FACTORY(FileManager, FileManager)

namespace {

// Field offsets within a directory record.
constexpr uint32_t kRecordOffsetField = 80;
constexpr uint32_t kRecordUncompressedSizeField = 84;
constexpr uint32_t kRecordStoredSizeField = 88;

// Deflate codes at best 258 repeated bytes in two bits, so no zlib stream
// inflates to more than 1032 times its length.
constexpr uint64_t kMaxInflationRatio = 1032;

// The writer keeps an entry compressed only when that saves more than 5 %.
constexpr double kCompressionWorthRatio = 0.95;

std::u16string systemErrorText(int errorNumber)
{
    return utf8ToWide(FileSystem::errorText(errorNumber));
}

// What the player reads about a game file that would not open.
FatalText openFailureText(int errorNumber)
{
    // ENOENT and ENOTDIR both mean some part of the path is absent; EISDIR is also the code
    // openForReading sets when the path is a folder.
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR: return FatalText::MissingFile;
    case EISDIR: return FatalText::FolderWhereFileShouldBe;
    default: return FatalText::UnreadableFile;
    }
}

// The same mask hides and reveals a name field.
void maskNameField(uint8_t* field)
{
    for (uint32_t i = 0; i < FileManager::WADDISKENTRY_FILENAME_BYTESIZE; ++i)
        field[i] ^= FileManager::WAD_NAME_MASK;
}

// Reads one directory record; the fault, or an empty text when it is sound.
std::u16string decodeWadRecord(const uint8_t* record, uint32_t index, uint32_t fileSize, WadEntry& entry)
{
    uint8_t name[FileManager::WADDISKENTRY_FILENAME_BYTESIZE];
    std::memcpy(name, record, sizeof name);
    // Names are 7-bit and the mask's top bit is set, so a masked field starts with a byte of 0x80
    // or above, even for an empty name, whose zero byte becomes the mask itself.
    if (name[0] & 0x80)
        maskNameField(name);
    // A field with no zero byte anywhere in its 80 bytes holds no terminated name, so it is a
    // fault and is not read past its end.
    const void* nameEnd = std::memchr(name, 0, sizeof name);
    if (!nameEnd)
        return formatString(u"entry %u has no end to its name", index);
    size_t nameLength = size_t(static_cast<const uint8_t*>(nameEnd) - name);
    entry.filename = utf8ToWide(std::string_view(reinterpret_cast<const char*>(name), nameLength));
    entry.offset = readLittleEndian32(record + kRecordOffsetField);
    entry.uncompressedSize = readLittleEndian32(record + kRecordUncompressedSizeField);
    entry.storedSize = readLittleEndian32(record + kRecordStoredSizeField);
    // The sum is taken in 64 bits so a large offset plus size cannot wrap below fileSize; offset
    // 0xFFFFFFF0 with 0x20 stored bytes gives 0x100000010, past any 32-bit size.
    if (uint64_t(entry.offset) + entry.storedSize > fileSize)
        return formatString(u"entry %u (%s) reaches past the end of the file", index, entry.filename);
    // storedSize is widened by the 64-bit ratio, so the product cannot overflow; a 10-byte stream
    // claiming 20000 bytes exceeds 10320 and is refused before any buffer is sized from it.
    if (entry.isCompressed() && entry.uncompressedSize > entry.storedSize * kMaxInflationRatio)
        return formatString(u"entry %u (%s) cannot inflate to %u bytes", index, entry.filename,
                            entry.uncompressedSize);
    return {};
}

// Archive paths and collected files both start with only a name and an owning archive; a directory
// read or layOutDirectory fills in the offsets and sizes.
WadEntry namedEntry(const std::u16string& filename, const std::u16string& wadName)
{
    WadEntry entry;
    entry.filename = filename;
    entry.wadName = wadName;
    return entry;
}

uint32_t maxWadEntryCount(uint32_t fileSize)
{
    // Guards the unsigned subtraction, since a file shorter than the header would otherwise wrap
    // to a huge count; a 100-byte file allows (100-8)/92 = 1 record.
    if (fileSize < FileManager::WAD_HEADER_BYTESIZE)
        return 0;
    return (fileSize - FileManager::WAD_HEADER_BYTESIZE) / FileManager::WADDISKENTRY_BYTESIZE;
}

// The name field's filler is drawn before the name goes over its start, so
// the generator advances by the whole field for every entry.
void encodeNameField(const std::u16string& filename, uint8_t* field)
{
    for (uint32_t i = 0; i < FileManager::WADDISKENTRY_FILENAME_BYTESIZE; ++i)
        field[i] = uint8_t(globalRandomInt(255));
    // layOutDirectory has asserted that the name is 7-bit and shorter than 80 units, so its UTF-8
    // form has the same length and the zero at name.size() stays inside the field.
    std::string name = wideToUtf8(filename);
    std::memcpy(field, name.data(), name.size());
    field[name.size()] = 0;
    // Masking the whole field, filler included, sets the top bit of the first byte, and that bit
    // is how decodeWadRecord knows to unmask it.
    maskNameField(field);
}

void encodeWadRecord(const WadEntry& entry, uint8_t* record)
{
    encodeNameField(entry.filename, record);
    writeLittleEndian32(record + kRecordOffsetField, entry.offset);
    writeLittleEndian32(record + kRecordUncompressedSizeField, entry.uncompressedSize);
    writeLittleEndian32(record + kRecordStoredSizeField, entry.storedSize);
}

// Names must read back the same whichever way their first byte says the
// field was written, and must not end early at a zero.
bool isSevenBitName(const std::u16string& name)
{
    return std::all_of(name.begin(), name.end(), [](char16_t unit) { return unit > 0 && unit < 0x80; });
}

bool isCompressionWorthIt(uint32_t uncompressedSize, uint32_t compressedSize)
{
    // Both sizes pass through float before the compare; 1000 bytes compressing to 900 is kept (950
    // > 900), but compressing to 960 is not; a zero-length file never passes, so it is stored raw.
    return double(float(uncompressedSize)) * kCompressionWorthRatio > double(float(compressedSize));
}

std::vector<uint8_t> compressFileBytes(const uint8_t* uncompressedData, uLong uncompressedSize)
{
    // compressBound gives zlib's worst-case output length, so compress has enough room; the vector
    // is then cut to the length compress reports.
    std::vector<uint8_t> compressed(compressBound(uncompressedSize));
    Bytef* pCompressed = compressed.data();
    uLongf compressedSize = compressed.size();
    KIV_ASSERT(compress(pCompressed, &compressedSize, uncompressedData, uncompressedSize) == Z_OK);
    compressed.resize(compressedSize);
    return compressed;
}

// FileStream counts bytes in 32-bit signed numbers.
void writeAll(FileStream& out, const uint8_t* bytes, size_t count)
{
    while (count > 0) {
        // For example, a 5 GB buffer goes out as two INT32_MAX chunks followed by the remainder.
        size_t chunk = std::min<size_t>(count, INT32_MAX);
        out.write(bytes, int32_t(chunk));
        bytes += chunk;
        count -= chunk;
    }
}

void writeEntryData(FileStream& out, const WadEntry& entry)
{
    // layOutDirectory keeps padding below WAD_DATA_ALIGNMENT, so this zero array always covers the
    // gap that brings the entry to its 8-aligned offset.
    static const uint8_t zeros[FileManager::WAD_DATA_ALIGNMENT] = {};
    out.write(zeros, int32_t(entry.padding));
    KIV_LOG(u"Writing: %s (%d/%d bytes).", entry.filename, entry.storedSize, entry.uncompressedSize);
    writeAll(out, entry.storedBytes.data(), entry.storedBytes.size());
}

}  // namespace

FileManager::FileManager(Mode mode)
{
    KIV_LOG(u"Starting...");
    // In READ_FILES mode the defaults stand: archives are in use and nothing is collected.
    if (mode != CREATE_WADS)
        return;
    // The build step runs from plain files and must open every file it uses
    // at once, so that each is recorded into its archive.
    bCreateWad = true;
    // With bUseWad off, usesWads is false, so open goes to openDisk, which is where files are
    // collected.
    bUseWad = false;
    if (kivCore)
        kivCore->bDeferredLoading = false;
}

FileManager::~FileManager()
{
    KIV_LOG(u"%d opened WAD files.", openedWads.countChildren());
    // Writing happens here, so the archives hold every file opened during the manager's whole
    // lifetime.
    if (bCreateWad)
        writeCollectedWads();
}

// --- reading -------------------------------------------------------------------

void FileManager::useWad(const std::u16string& path)
{
    // currentWad is set even when nothing is mounted, because in creation mode it names the
    // archive that the next disk opens are collected into.
    currentWad = path;
    if (bCreateWad || !bUseWad)
        return;
    // The path key added below marks the archive as mounted, so a repeated useWad stops here.
    if (entries.contains(path))
        return;
    entries.try_emplace(path, namedEntry(path, path));
    // This stream stays open in openedWads and serves every later openWad slice; the second
    // openDisk below is a separate stream that only reads the directory and closes when this
    // function returns.
    openedWads.addChild(new OpenedWad(path, openDisk(nullptr, path)));

    uint32_t fileSize = 0;
    std::unique_ptr<FileStream> directoryStream = openDisk(&fileSize, path);
    WadDirectory directory = readWadDirectory(*directoryStream, fileSize);
    // The fault is checked before the version, because a wrong version leaves fault empty and is
    // reported by the second check instead.
    if (!directory.fault.empty())
        KIV_FATAL_FOR_PLAYER(ErrorManager::fatalText(FatalText::DamagedArchive, path), u"WAD %s is damaged: %s.",
                             path, directory.fault);
    if (directory.wadVersion != WAD_VERSION)
        KIV_FATAL_FOR_PLAYER(ErrorManager::fatalText(FatalText::ArchiveOfAnotherVersion, path),
                             u"WAD %s has version %u, where this game reads version %u.", path,
                             directory.wadVersion, WAD_VERSION);

    // Formatting thousands of lines that no log takes would slow every start.
    bool bLogContents = !(kivCore && kivCore->bDebugLocked) && Logger::active();
    for (WadEntry& entry : directory.entries) {
        entry.wadName = path;
        if (bLogContents)
            KIV_LOG(u"%s WAD contents: %s @ %d (%d/%d bytes) %s", path, entry.filename, entry.offset,
                    entry.storedSize, entry.uncompressedSize, entry.isCompressed() ? u"COMPRESSED" : u"");
        // The name is copied first because the entry is moved in the same call. try_emplace keeps
        // any entry already known under this name, so the archive mounted first wins.
        std::u16string name = entry.filename;
        entries.try_emplace(std::move(name), std::move(entry));
    }
}

FileManager::WadDirectory FileManager::readWadDirectory(DataStream& stream, uint32_t fileSize)
{
    WadDirectory directory;
    uint8_t field[4];
    if (stream.read(field, sizeof field) != sizeof field) {
        directory.fault = u"no version";
        return directory;
    }
    directory.wadVersion = readLittleEndian32(field);
    // A foreign version ends reading here with no fault and no entries, and useWad then refuses it
    // by version.
    if (directory.wadVersion != WAD_VERSION)
        return directory;
    if (stream.read(field, sizeof field) != sizeof field) {
        directory.fault = u"no entry count";
        return directory;
    }
    uint32_t count = readLittleEndian32(field);
    // The count is bounded by the file size before anything is allocated from it, so a damaged
    // count cannot ask for a huge buffer; this also keeps count*92 within uint32 for the read
    // below.
    if (count > maxWadEntryCount(fileSize)) {
        directory.fault = formatString(u"%u entries cannot fit in %u bytes", count, fileSize);
        return directory;
    }
    std::vector<uint8_t> records(size_t(count) * WADDISKENTRY_BYTESIZE);
    // readWhole must deliver every record byte; a short read means the file ends inside the
    // directory.
    if (MemoryFile::readWhole(stream, records.data(), uint32_t(records.size())) != records.size()) {
        directory.fault = u"a directory cut short";
        return directory;
    }
    directory.entries.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* record = &records[size_t(i) * WADDISKENTRY_BYTESIZE];
        // On the first bad record the list is trimmed to the records before it, so only sound
        // entries are returned along with the fault.
        directory.fault = decodeWadRecord(record, i, fileSize, directory.entries[i]);
        if (!directory.fault.empty()) {
            directory.entries.resize(i);
            return directory;
        }
    }
    return directory;
}

std::unique_ptr<DataStream> FileManager::open(uint32_t* outSize, const std::u16string& path)
{
    // usesWads is false in creation mode and while bForceDisk is set, so those reads always go to
    // the disk.
    if (usesWads())
        return openWad(outSize, path);
    return openDisk(outSize, path);
}

std::unique_ptr<FileStream> FileManager::openDisk(uint32_t* outSize, const std::u16string& path)
{
    auto stream = std::make_unique<FileStream>(path, FileStream::READ);
    if (!stream->isOpen)
        KIV_FATAL_FOR_PLAYER(ErrorManager::fatalText(openFailureText(stream->openError), path),
                             u"Failed to open file %s (errno %d:%s, cwd %s)", path, stream->openError,
                             systemErrorText(stream->openError), getCurrentDirectoryPath());
    if (outSize)
        *outSize = stream->size;
    // saveSubWad raises bForceDisk while it reads files to store them, so those reads are not
    // collected a second time.
    if (bCreateWad && !bForceDisk)
        collectFile(currentWad, path);
    return stream;
}

std::unique_ptr<DataStream> FileManager::openWad(uint32_t* outSize, const std::u16string& name)
{
    auto found = entries.find(name);
    if (found == entries.end())
        KIV_FATAL_FOR_PLAYER(ErrorManager::fatalText(FatalText::MissingFile, name), u"WAD entry %s not found.", name);
    const WadEntry& entry = found->second;
    // useWad sets each entry's wadName to the path its OpenedWad was created with, which is how
    // the archive is found here.
    OpenedWad* wad = findOpenedWad(entry.wadName);
    KIV_ASSERT(wad);
    std::unique_ptr<DataStream> storedBytes = wad->openEntry(entry.offset, entry.storedSize);
    if (outSize)
        *outSize = entry.uncompressedSize;
    // A raw entry needs no copy: the slice of the archive file is returned as it is.
    if (!entry.isCompressed())
        return storedBytes;
    return inflateEntry(*storedBytes, entry);
}

OpenedWad* FileManager::findOpenedWad(const std::u16string& path)
{
    for (ChildIterator it(&openedWads); !it.done(); it.next()) {
        auto* wad = static_cast<OpenedWad*>(it.current());
        if (wad->path == path)
            return wad;
    }
    return nullptr;
}

std::unique_ptr<DataStream> FileManager::inflateEntry(DataStream& storedBytes, const WadEntry& entry)
{
    uLong compressedSize = entry.storedSize;
    // Both buffers start uninitialised; each is filled in full before use, or the read is fatal.
    auto compressedBytes = std::make_unique_for_overwrite<uint8_t[]>(compressedSize);
    const std::u16string damaged = ErrorManager::fatalText(FatalText::DamagedArchive, entry.wadName);
    if (MemoryFile::readWhole(storedBytes, compressedBytes.get(), entry.storedSize) != entry.storedSize)
        KIV_FATAL_FOR_PLAYER(damaged, u"WAD entry %s is cut short in %s.", entry.filename, entry.wadName);
    // The directory's size bounds the inflation: zlib writes no further.
    uLongf uncompressedSize = entry.uncompressedSize;
    auto uncompressedBytes = std::make_unique_for_overwrite<uint8_t[]>(uncompressedSize);
    Bytef* uncompressedData = uncompressedBytes.get();
    const Bytef* compressedData = compressedBytes.get();
    // uncompress takes the buffer capacity in uncompressedSize and writes back the length it
    // produced; a stream longer than the directory says fails with Z_BUF_ERROR.
    int inflateResult = uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize);
    if (inflateResult != Z_OK)
        KIV_FATAL_FOR_PLAYER(damaged, u"WAD entry %s in %s does not inflate (zlib error %d).", entry.filename,
                             entry.wadName, inflateResult);
    // A stream that ends early still returns Z_OK, so the produced length is compared as well.
    if (uncompressedSize != entry.uncompressedSize)
        KIV_FATAL_FOR_PLAYER(damaged, u"WAD entry %s in %s inflates to %u bytes, not %u.", entry.filename,
                             entry.wadName, uint32_t(uncompressedSize), entry.uncompressedSize);
    return std::make_unique<MemoryStream>(std::move(uncompressedBytes), entry.uncompressedSize);
}

bool FileManager::exists(const std::u16string& path) const
{
    return usesWads() ? isInWad(path) : existsOnDisk(path);
}

FileManager& FileManager::activeOrFail()
{
    FileManager* fileManager = active();
    KIV_ASSERT(fileManager);
    return *fileManager;
}

bool FileManager::existsOnDisk(const std::u16string& path)
{
    return isReadableFile(path);
}

bool FileManager::isInWad(const std::u16string& name) const
{
    // The archive paths given to useWad are keys too, so they count as existing.
    return entries.contains(name);
}

void FileManager::verifyFile(const std::u16string& path) const
{
    if (usesWads())
        verifyFileWad(path);
    else
        verifyFileDisk(path);
}

void FileManager::verifyFileWad(const std::u16string& path) const
{
    if (!isInWad(path))
        KIV_FATAL_FOR_PLAYER(ErrorManager::fatalText(FatalText::MissingFile, path), u"File '%s' does not exist.",
                             path);
}

void FileManager::verifyFileDisk(const std::u16string& path)
{
    // Opening and at once closing the file checks that it can be read, with the same errno report
    // as openDisk but without collecting it in creation mode.
    FileStream stream(path, FileStream::READ);
    if (!stream.isOpen)
        KIV_FATAL_FOR_PLAYER(ErrorManager::fatalText(openFailureText(stream.openError), path),
                             u"File %s verification failed (errno %d:%s, cwd %s)", path, stream.openError,
                             systemErrorText(stream.openError), getCurrentDirectoryPath());
}

// --- writing -------------------------------------------------------------------

void FileManager::collectFile(const std::u16string& wadName, const std::u16string& path)
{
    // The first collectFile for a path decides its archive; opening the file again later under
    // another currentWad is only logged.
    if (entries.contains(path)) {
        KIV_LOG(u"Skipping already existing file '%s' in wad creation.", path);
        return;
    }
    entries.try_emplace(path, namedEntry(path, wadName));
}

std::u16string FileManager::subWadPath(bool bCompressed, const std::u16string& wadName)
{
    if (bCompressed)
        return u"./z.dat/" + wadName + u".z";
    return u"./" + wadName;
}

void FileManager::writeCollectedWads()
{
    // writeEveryWad empties the map as it goes, so a copy is kept and put back for the compressed
    // pass, which must see the same files.
    EntryMap collected = entries;
    writeEveryWad(false);
    entries = std::move(collected);
    // The compressed archives go under ./z.dat, so the folder is made before that pass.
    createSharedFolder(u"./z.dat");
    writeEveryWad(true);
}

void FileManager::writeEveryWad(bool bCompressed)
{
    // Each saveSubWad erases every entry of the archive named by whichever entry comes first, so
    // the map shrinks on each turn and the loop ends once every archive is written.
    while (!entries.empty()) {
        std::u16string wadName = entries.begin()->second.wadName;
        saveSubWad(bCompressed, wadName, subWadPath(bCompressed, wadName));
    }
}

void FileManager::saveSubWad(bool bCompressed, const std::u16string& wadName, const std::u16string& outputPath)
{
    KIV_ASSERT(active()==this);
    std::vector<EntryMap::iterator> wadEntries = entriesOfWad(wadName);
    uint32_t count = uint32_t(wadEntries.size());
    FileStream out(outputPath, FileStream::WRITE);
    if (!out.isOpen)
        KIV_ERROR(u"Failed to create file %s (errno %d:%s, cwd %s)", outputPath, out.openError,
                  systemErrorText(out.openError), getCurrentDirectoryPath());

    // bForceDisk makes storeFileBytes read each file from the disk and keeps openDisk from
    // recording those reads; the previous value is restored afterwards.
    bool bWasForcingDisk = bForceDisk;
    bForceDisk = true;
    // All bytes are stored before anything is written, because the directory needs every stored
    // size to place the entries.
    for (EntryMap::iterator i : wadEntries)
        storeFileBytes(i->second, bCompressed);
    bForceDisk = bWasForcingDisk;

    uint8_t header[WAD_HEADER_BYTESIZE];
    writeLittleEndian32(header, WAD_VERSION);
    writeLittleEndian32(header + 4, count);
    out.write(header, sizeof header);
    KIV_LOG(u"Writing: WAD %s (%d entries).", wadName, count);
    // layOutDirectory sets each entry's offset and padding, which writeEntryData relies on, so it
    // must run before the data loop.
    std::vector<uint8_t> directory = layOutDirectory(wadEntries);
    writeAll(out, directory.data(), directory.size());
    for (EntryMap::iterator i : wadEntries)
        writeEntryData(out, i->second);

    // Erasing one unordered_map element leaves the other iterators in wadEntries valid, so they
    // can be erased one by one.
    for (EntryMap::iterator i : wadEntries)
        entries.erase(i);
    if (!out.close())
        KIV_ERROR(u"Failed to write WAD %s to %s.", wadName, outputPath);
}

// Sorted by name, so that the same files always make the same archive.
std::vector<FileManager::EntryMap::iterator> FileManager::entriesOfWad(const std::u16string& wadName)
{
    // A linear scan over all entries gathers them, and they are then ordered by the u16string
    // comparison of their names.
    std::vector<EntryMap::iterator> wadEntries;
    for (auto i = entries.begin(); i != entries.end(); ++i) {
        if (i->second.wadName == wadName)
            wadEntries.push_back(i);
    }
    std::sort(wadEntries.begin(), wadEntries.end(),
              [](EntryMap::iterator a, EntryMap::iterator b) { return a->first < b->first; });
    return wadEntries;
}

void FileManager::storeFileBytes(WadEntry& entry, bool bCompressed)
{
    // MemoryFile reads the whole file through the active manager; with bForceDisk set by the
    // caller, the bytes come from the disk.
    MemoryFile file(0, entry.filename);
    const uint8_t* uncompressedData = file.buffer.pData;
    uint32_t uncompressedSize = file.buffer.size;
    entry.uncompressedSize = uncompressedSize;
    if (bCompressed) {
        std::vector<uint8_t> compressed = compressFileBytes(uncompressedData, uncompressedSize);
        // A compressed stream is kept only when it is more than 5 % shorter, so the two sizes then
        // differ; otherwise control falls through and the file is stored raw with both sizes
        // equal.
        if (isCompressionWorthIt(uncompressedSize, uint32_t(compressed.size()))) {
            entry.storedSize = uint32_t(compressed.size());
            entry.storedBytes = std::move(compressed);
            return;
        }
    }
    entry.storedSize = uncompressedSize;
    entry.storedBytes.assign(uncompressedData, uncompressedData + uncompressedSize);
}

// Gives every entry its offset and padding and returns the directory records.
std::vector<uint8_t> FileManager::layOutDirectory(const std::vector<EntryMap::iterator>& wadEntries)
{
    std::vector<uint8_t> directory(wadEntries.size() * WADDISKENTRY_BYTESIZE);
    // Data starts right after the header and all records. With 3 entries that is 8 + 3*92 = 284,
    // padded by 4 to offset 288; 13 stored bytes bring it to 301, so the next entry gets 3 bytes
    // of padding and starts at 304.
    uint64_t totalOffset = WAD_HEADER_BYTESIZE + uint64_t(wadEntries.size()) * WADDISKENTRY_BYTESIZE;
    uint8_t* record = directory.data();
    for (EntryMap::iterator i : wadEntries) {
        // These checks back encodeNameField: a 7-bit name has as many UTF-8 bytes as UTF-16 units,
        // so fewer than 80 units leaves room for its zero byte.
        KIV_ASSERT(isSevenBitName(i->second.filename));
        KIV_ASSERT(i->second.filename.length()<WADDISKENTRY_FILENAME_BYTESIZE);
        i->second.padding = 0;
        if (totalOffset % WAD_DATA_ALIGNMENT != 0) {
            i->second.padding = uint32_t(WAD_DATA_ALIGNMENT - totalOffset % WAD_DATA_ALIGNMENT);
            totalOffset += i->second.padding;
        }
        KIV_ASSERT(totalOffset%8==0);
        // Offsets are 32-bit on disk, so every entry's data must end within the uint32 range.
        KIV_ASSERT(totalOffset+i->second.storedSize<=UINT32_MAX);
        i->second.offset = uint32_t(totalOffset);
        // The record is encoded after its offset is set, so it carries the final position.
        encodeWadRecord(i->second, record);
        totalOffset += i->second.storedSize;
        record += WADDISKENTRY_BYTESIZE;
    }
    return directory;
}
