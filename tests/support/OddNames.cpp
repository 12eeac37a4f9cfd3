/*
 * Offers a table of awkward file names, plus helpers that create, read, list and delete files by
 * raw byte paths through POSIX calls. Names that are not UTF-8 therefore reach the file system
 * exactly as given.
 */
#include "support/OddNames.h"

#include "platform/NativeName.h"

#include <algorithm>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvin::test {

QList<OddName> oddFileNames()
{
    return {
        {"Japanese", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe3\x83\x91\xe3\x82\xb9.txt"},
        {"Cyrillic", "\xd0\x9f\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c.txt"},
        {"Latin1NotUtf8", "caf\xe9.txt"},
        {"ShiftJisNotUtf8", "\x93\xfa\x96\x7b.txt"},
        {"NewlineInName", "e\nt.txt"},
    };
}

QByteArray bytesOf(const QString& path)
{
    return platform::nativePath(path);
}

void writeRawFile(const QByteArray& path, const QByteArray& content)
{
    // O_TRUNC replaces an existing file. A failed open returns silently, so a test sees the
    // failure only through rawExists or the file's content.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // A single write is made, and a short one unlinks the file, so a partly written file is never
    // left to be read as whole.
    if (::write(fd, content.constData(), content.size()) != content.size())
        ::unlink(path.constData());
    ::close(fd);
}

QByteArray readRawFile(const QByteArray& path)
{
    QByteArray content;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return content;
    char block[65536];
    ssize_t got = 0;
    // Reads until end of file. A read error stops the loop and returns what came before it.
    while ((got = ::read(fd, block, sizeof block)) > 0)
        content.append(block, got);
    ::close(fd);
    return content;
}

bool rawExists(const QByteArray& path)
{
    struct stat info { };
    // lstat makes a symbolic link count as present even when its target is missing.
    return ::lstat(path.constData(), &info) == 0;
}

QList<QByteArray> rawNamesIn(const QByteArray& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    // readdir's order depends on the file system. Sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void removeRawTree(const QByteArray& folder)
{
    ::nftw(
        folder.constData(), [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); },
        16, FTW_DEPTH | FTW_PHYS);
}

} // namespace orvin::test
