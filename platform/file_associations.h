// The stand-in for file associations in the registry: shared-mime-info and
// desktop-entry files in the user's XDG folders.
//   $XDG_DATA_HOME/mime/packages/jamvera.xml   one MIME type per class id,
//                                               with a glob per extension
//   $XDG_DATA_HOME/applications/jamvera-play.desktop, jamvera-open.desktop
//                                               the "play" and "open" commands
//   $XDG_CONFIG_HOME/mimeapps.list              "play" as the default action
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct FileTypeAssociation {
    std::string extension;    // without the dot, e.g. "SGU"
    std::string classId;      // e.g. "JVSONG"
    std::string description;  // e.g. "Jamvera Song"
    std::string program;      // full path of the program file
};

enum class AssociationVerb { Play, Open };

class XdgFileAssociations {
  public:
    // The user's folders from the environment.
    XdgFileAssociations();
    XdgFileAssociations(std::filesystem::path dataHome, std::filesystem::path configHome);

    // True when the extension belongs to the class's MIME type with the
    // description, the open command is the program's, and the play command
    // is too while "play" is the type's default action. Ignores case.
    bool IsRegistered(const FileTypeAssociation& type) const;
    // Writes the association; with `replace` false, values already there stay.
    // False when a file could not be written.
    bool Register(const FileTypeAssociation& type, bool replace);
    // Removes the extension; a MIME type left without extensions goes from the
    // desktop entries and the default actions too. False when a file could
    // not be written.
    bool Unregister(const FileTypeAssociation& type);
    // Rebuilds the desktop's caches of the two folders when the tools exist.
    void UpdateDesktopDatabases() const;

    std::filesystem::path MimePackageFile() const;
    std::filesystem::path DesktopEntryFile(AssociationVerb verb) const;
    std::filesystem::path MimeAppsFile() const;

    // "application/x-jvsong" for "JVSONG".
    static std::string MimeTypeOf(std::string_view classId);
    // The Exec value that starts the program with "/Play" or "/Open" and the
    // file, quoted as the desktop-entry format asks.
    static std::string ExecValue(std::string_view program, AssociationVerb verb);

  private:
    std::filesystem::path data_;
    std::filesystem::path config_;
};
