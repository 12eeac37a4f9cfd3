#pragma once

namespace orvin::platform {

// Keeps a file's descriptor open, and with it the lock its writer took: a staged file that is
// still held belongs to a living program, so start-up's clean-up leaves it alone.
class FileHold {
public:
    FileHold() = default;
    explicit FileHold(int fd);
    ~FileHold();
    FileHold(FileHold&& other) noexcept;
    FileHold& operator=(FileHold&& other) noexcept;
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // Closes the descriptor: from now on the file counts as abandoned.
    void release();
    bool holds() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace orvin::platform
