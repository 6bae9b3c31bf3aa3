#pragma once
// A whole disk file read or written byte by byte.
//
// A file opened for writing is written beside its final name and only takes
// that name when close() succeeds: a crash, a failed write, or a stream
// destroyed without close() in the middle of a save leaves the old file whole. The log, whose lines must survive a crash as
// they are written, writes in place instead.

#include "core/DataStream.h"

#include <cstdio>
#include <string>

class FileStream : public DataStream {
public:
    enum Mode {
        READ = 1,      // binary read; wins when both READ and WRITE are given
        WRITE = 2,     // binary write, replacing the file when closed
        IN_PLACE = 4,  // with WRITE: write the file itself, after what it holds (cutBackTo empties it)
    };

    FileStream(const std::u16string& path, int mode);
    ~FileStream() override;

    int32_t read(void* destination, int32_t count) override;
    void seek(uint32_t position) override;

    void write(const void* bytes, int32_t count);
    // The text as UTF-8 followed by CR LF.
    void writeLine(const std::u16string& text);
    // Hands what was written to the system; false once any write failed.
    bool flush();

    // Ends the file. A written file then replaces the old one, unless a write
    // failed, in which case the old file stays and the result is false.
    bool close();

    // For a replacing write that must then go on in place (a file that a
    // crash must leave readable up to its last write): makes what is written
    // so far durable and gives the file its final name now. False, with the
    // old file left whole and this stream closed, when it cannot.
    bool takeFinalName();
    // Cuts the file back to its first length bytes, dropping a write that
    // failed, and goes on writing from there; false when it cannot.
    bool cutBackTo(uint32_t length);

    // Replaces the file at path with these bytes, or leaves the old file when
    // it cannot; false then.
    static bool writeWholeFile(const std::u16string& path, const void* bytes, uint32_t count);

    uint32_t size = 0;
    bool isOpen = false;
    FILE* file = nullptr;
    int openError = 0;  // the system's error number when the open failed

private:
    void openForReading(const std::string& path);
    void openForWriting(const std::string& path, bool inPlace);

    std::string finalPath;      // the name a replacing write takes at close
    std::string temporaryPath;  // where a replacing write goes meanwhile
    bool bWriteFailed = false;
};
