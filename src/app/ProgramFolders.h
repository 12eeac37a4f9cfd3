#pragma once

#include <QString>

namespace orvin {

// The program folder and the fixed paths below it. Every path the program uses is the
// program folder followed by a relative path that begins with "/".
//
// Read-only assets (sounds, backgrounds, help pages, hbox.txt, filetypes.dat) ship with the
// program; a copy in the program folder, when present, takes precedence.
inline const QString kPortableMarker = QStringLiteral("orvin.portable");

class ProgramFolders {
public:
    // ownRoot: the program folder is the program's own (the default place), and is kept as
    // private as its storage folders.
    ProgramFolders(QString root, QString assetRoot, bool ownRoot = false);

    // ORVIN_HOME when set; else the executable's folder when the marker file "orvin.portable"
    // sits beside it (portable use); else $XDG_DATA_HOME/orvin (~/.local/share/orvin). Never
    // the build folder by accident: deleting a build must not delete protected files. Assets
    // come from chooseAssetRoot. A `home` given on the command line comes before all of these.
    static ProgramFolders locate(const QString& home = {});
    static QString chooseRoot(const QString& executableFolder, const QString& home, const QString& dataHome);
    // "assets" beside the executable (the build tree, a portable folder) when it is there; else
    // "../share/orvin" from the executable's folder, where an installation under any prefix
    // puts them.
    static QString chooseAssetRoot(const QString& executableFolder);

    QString root() const { return root_; }
    QString path(const QString& relative) const { return root_ + relative; }
    QString data() const { return path(QStringLiteral("/Data")); }
    QString udata() const { return path(QStringLiteral("/UData")); }
    QString temp() const { return path(QStringLiteral("/temp")); }
    QString config() const { return path(QStringLiteral("/Config")); }

    // The asset at relative ("/sounds/s1.wav"): the program folder's copy if it exists,
    // else the shipped one.
    QString asset(const QString& relative) const;

    // Creates "/Data", "/UData", "/temp" and "/Config" in that order, readable by their owner
    // only, as is every folder above them that has to be made; a folder that cannot be made
    // does not stop the others. Those already there, when the running account owns them, lose
    // any right of group and others. Returns the folders that could not be made, with the
    // reason for each in *reasons.
    QStringList createStorageFolders(QStringList* reasons = nullptr) const;

private:
    QString root_;
    QString assetRoot_;
    bool ownRoot_ = false;
};

} // namespace orvin
