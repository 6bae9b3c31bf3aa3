#pragma once
// The one door through which the game reads its data files: from the mounted
// wad archives while archives are in use, else from the disk.
//
// A wad archive (integers 32-bit little-endian):
//   0   version, always 2
//   4   entry count n
//   8   n directory records of 92 bytes:
//         0  name field, 80 bytes: the UTF-8 name, a zero byte, filler bytes;
//            all 80 XORed with a one-byte mask whose top bit is set. Names
//            are 7-bit, so a field whose first byte has its top bit clear was
//            written without the mask and is read as it stands.
//        80  offset of the stored bytes from the start of the file
//        84  uncompressed size
//        88  stored size: the uncompressed size for a raw entry, else the
//            length of the zlib stream
//   8 + 92n  the stored bytes, each entry's starting at a multiple of 8,
//            zero bytes in the gaps.
//
// The manager also holds the one archive writer. In wad-creation mode it
// records every file the running program opens from the disk, each into the
// archive named last before it was first opened, and writes those archives
// when it is destroyed: plain as "./<name>", compressed as "./z.dat/<name>.z".

#include "core/ActiveInstance.h"
#include "core/FileStream.h"
#include "core/KivBase.h"
#include "core/RuntimeClass.h"
#include "core/WadEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DataStream;
class OpenedWad;

class FileManager : public RuntimeObject, public ActiveInstance<FileManager> {
public:
    KIV_DECLARE_CLASS()

    static constexpr uint32_t WAD_VERSION = 2;
    static constexpr uint32_t WAD_HEADER_BYTESIZE = 8;
    static constexpr uint32_t WADDISKENTRY_BYTESIZE = 92;
    static constexpr uint32_t WADDISKENTRY_FILENAME_BYTESIZE = 80;
    static constexpr uint32_t WAD_DATA_ALIGNMENT = 8;
    static constexpr uint8_t WAD_NAME_MASK = 0xB7;

    enum Mode {
        READ_FILES,   // every normal run
        CREATE_WADS,  // the build step that makes the archives from plain files
    };

    // What the first bytes of an archive say. Reading stops at the first
    // damaged field, which the fault names; it also stops, without a fault,
    // after a version other than WAD_VERSION.
    struct WadDirectory {
        uint32_t wadVersion = 0;
        std::vector<WadEntry> entries;
        std::u16string fault;
    };

    using EntryMap = std::unordered_map<std::u16string, WadEntry>;

    // The newest manager is the active one, which the data blocks read through.
    explicit FileManager(Mode mode = READ_FILES);
    // In wad-creation mode, writes every collected archive.
    ~FileManager() override;

    // Mounts an archive: its entries join the known files, never replacing one
    // known already. Mounting the same path again does nothing. A damaged
    // archive ends the program.
    void useWad(const std::u16string& path);

    // The file from the archives while they are in use, else from the disk;
    // outSize (may be null) receives its length. A missing file ends the program.
    std::unique_ptr<DataStream> open(uint32_t* outSize, const std::u16string& path);
    std::unique_ptr<FileStream> openDisk(uint32_t* outSize, const std::u16string& path);
    // A raw entry is read straight from the mounted archive's open file; a
    // compressed one comes inflated in memory. Either stream ends with the entry.
    std::unique_ptr<DataStream> openWad(uint32_t* outSize, const std::u16string& name);

    // The active file manager, for the files and sounds that read through
    // it; a fatal assertion when a file is read before the engine made one.
    static FileManager& activeOrFail();

    // Archives are in use unless switched off or the disk is forced.
    bool usesWads() const { return bUseWad && !bForceDisk; }
    bool exists(const std::u16string& path) const;
    static bool existsOnDisk(const std::u16string& path);
    bool isInWad(const std::u16string& name) const;
    // End the program when the file is missing.
    void verifyFile(const std::u16string& path) const;
    void verifyFileWad(const std::u16string& path) const;
    static void verifyFileDisk(const std::u16string& path);

    // Records a disk file for the named archive; a path recorded before stays where it is.
    void collectFile(const std::u16string& wadName, const std::u16string& path);
    // Writes the files recorded for wadName, sorted by name, into one archive
    // at outputPath, compressing each file that shrinks below 95 % of its size
    // when asked to. The files are read from the disk through the data blocks,
    // so this manager must be the active one. Their records are dropped.
    void saveSubWad(bool bCompressed, const std::u16string& wadName, const std::u16string& outputPath);
    // Where wad-creation mode writes an archive.
    static std::u16string subWadPath(bool bCompressed, const std::u16string& wadName);

    static WadDirectory readWadDirectory(DataStream& stream, uint32_t fileSize);

    bool bForceDisk = false;
    bool bCreateWad = false;
    bool bUseWad = true;
    // Every known file by its exact name; a mounted archive is known by its path too.
    EntryMap entries;
    // The path named by the latest useWad.
    std::u16string currentWad;
    // One OpenedWad child per mounted archive.
    KivBase openedWads;

private:
    OpenedWad* findOpenedWad(const std::u16string& path);
    std::unique_ptr<DataStream> inflateEntry(DataStream& storedBytes, const WadEntry& entry);
    void writeCollectedWads();
    void writeEveryWad(bool bCompressed);
    std::vector<EntryMap::iterator> entriesOfWad(const std::u16string& wadName);
    void storeFileBytes(WadEntry& entry, bool bCompressed);
    std::vector<uint8_t> layOutDirectory(const std::vector<EntryMap::iterator>& wadEntries);
};
