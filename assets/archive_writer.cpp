/*
 * Turns records into byte vectors and puts them on disk. AppendRecord adds one finished record to
 * the end of a file, while cArchiveBuild gathers records in a temporary file and renames it over
 * the target in Finish. An open file_ marks a build that is still running, so records must be
 * added before Finish, which clears it. Failures of a build go through Fail, which keeps the
 * reason for later calls to return.
 */
#include "assets/archive_writer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "assets/output_folder.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The folder a path names a file in, in full, for a message.
std::string FolderOf(const std::string& path) {
    // A bare file name has no parent folder, so the path is made absolute first. The error_code
    // overload reports a failure without throwing.
    std::error_code ignored;
    const std::filesystem::path full = std::filesystem::absolute(path, ignored);
    return full.parent_path().string();
}

}  // namespace

// For "HERO" the record starts with the bytes 4, 0, 0, 0 and then the four letters.
cRecordWriter::cRecordWriter(const char* name) {
    const size_t length = std::strlen(name);
    bytes_.reserve(4 + length);
    PutU32(static_cast<uint32_t>(length));
    PutBytes(name, length);
}

void cRecordWriter::PutU16(uint16_t value) {
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void cRecordWriter::PutU32(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void cRecordWriter::PutBytes(const void* bytes, size_t count) {
    const auto* first = static_cast<const uint8_t*>(bytes);
    if (count) bytes_.insert(bytes_.end(), first, first + count);
}

cStatus AppendRecord(const char* path, const cRecordWriter& record) {
    File file(std::fopen(path, "ab"));
    if (!file) return cStatus::Failure("Unable to open %s", path);
    const std::vector<uint8_t>& bytes = record.Bytes();
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Buffered bytes may reach the disk only now, so the result of the close counts too. release()
    // keeps the deleter from closing the file twice.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) return cStatus::Failure("Unable to open %s", path);
    return {};
}

cArchiveBuild::cArchiveBuild(const char* path) : path_(OutputPath(path)), temporary_(path_ + ".building") {
    errno = 0;
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (!file_) Fail(errno);  // kept for Status()
}

cArchiveBuild::~cArchiveBuild() { Discard(); }

void cArchiveBuild::Discard() {
    if (!file_) return;
    std::fclose(file_);
    // With file_ null, a second Discard, such as the destructor's after a failure, does nothing.
    file_ = nullptr;
    std::remove(temporary_.c_str());
}

const cStatus& cArchiveBuild::Fail(int error) {
    Discard();
    if (error == EACCES || error == EPERM || error == EROFS)
        failure_ = cStatus::Failure("Unable to write %s: the folder %s cannot be written", path_.c_str(),
                                    FolderOf(path_).c_str());
    else
        failure_ = cStatus::Failure("Unable to write %s: %s", path_.c_str(), std::strerror(error ? error : EIO));
    return failure_;
}

cStatus cArchiveBuild::Add(const cRecordWriter& record) {
    if (!failure_) return failure_;
    const std::vector<uint8_t>& bytes = record.Bytes();
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return Fail(errno);
    return {};
}

cStatus cArchiveBuild::Finish() {
    if (!failure_) return failure_;
    errno = 0;
    // Flushing while file_ is still set lets Fail close and remove the file when the last bytes
    // cannot be written.
    const bool flushed = std::fflush(file_) == 0;
    const int error = errno;
    if (!flushed) return Fail(error);
    std::FILE* file = file_;
    // From here Discard sees no file, so the failure paths below remove the temporary file
    // themselves.
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        const int closeError = errno;
        std::remove(temporary_.c_str());
        return Fail(closeError);
    }
    std::error_code renamed;
    std::filesystem::rename(temporary_, path_, renamed);
    if (renamed) {
        std::remove(temporary_.c_str());
        return Fail(renamed.value());
    }
    return {};
}
