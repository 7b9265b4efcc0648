/*
 * Registers, detects and removes the desktop file associations of the song and style types through
 * XdgFileAssociations, always for the running program. Both bulk passes send each type through
 * RegisterFileType into RegisterExtension or UnRegisterExtension, and those two set the file-wide
 * RegistryError on any failed write. The register pass reads that flag to cut itself short, and
 * both passes clear it at their start and end. Each pass ends by refreshing the desktop databases
 * and, when asked, reports with a text chosen by whether any type failed.
 */
#include "core/files/file_type_registration.h"

#include <vector>

#include "core/string_lookup.h"
#include "platform/file_associations.h"
#include "platform/process_spawn.h"
#include "platform/user_notices.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Set when a file of the association could not be written during a pass.
bool RegistryError = false;

// One class id and description pair is shared by every song extension; the style extension gets
// its own pair.
constexpr char kSongClass[] = "JVSONG";
constexpr char kSongDescription[] = "Jamvera Song";
constexpr char kStyleClass[] = "JVSTYLE";
constexpr char kStyleDescription[] = "Jamvera Style";

// The second string table's text 11 says this; that table is not loaded here.
std::string FailureMessage() {
    return "The Jamvera file types could not be changed.";
}

FileTypeAssociation Type(std::string_view extn, std::string_view fileId, std::string_view desc,
                         std::string_view app) {
    return {std::string(extn), std::string(fileId), std::string(desc), std::string(app)};
}

// The older song extensions: MG and SG with the digits 1 to 9, then the
// letters A to O.
std::vector<char> OldEndings() {
    // Nine digits and then fifteen letters give 24 endings, so each prefix yields 24 extensions,
    // from MG1 to MGO.
    std::vector<char> endings;
    for (char c = '1'; c <= '9'; ++c)
        endings.push_back(c);
    for (char c = 'A'; c <= 'O'; ++c)
        endings.push_back(c);
    return endings;
}

// Detects and, when missing, registers one type; false when that failed.
bool Ensure(std::string_view extension, std::string_view classId, std::string_view description) {
    // A type already in place counts as success without a write; otherwise it is written with
    // replace on, which overwrites values already there.
    if (RegisterFileType(true, false, extension, classId, description))
        return true;
    return RegisterFileType(false, false, extension, classId, description);
}

}  // namespace

bool RegisterExtension(std::string_view extn, std::string_view fileId, std::string_view desc,
                       std::string_view app, int, bool replace, bool detectIfRegisteredOnly, bool) {
    XdgFileAssociations associations;
    const FileTypeAssociation type = Type(extn, fileId, desc, app);
    // Detection never writes and never sets RegistryError.
    if (detectIfRegisteredOnly)
        return associations.IsRegistered(type);
    if (associations.Register(type, replace))
        return true;
    RegistryError = true;
    return false;
}

bool UnRegisterExtension(std::string_view extn, std::string_view fileId, std::string_view desc,
                         std::string_view app, int, bool, bool, bool) {
    XdgFileAssociations associations;
    if (associations.Unregister(Type(extn, fileId, desc, app)))
        return true;
    RegistryError = true;
    return false;
}

bool RegisterFileType(bool detectOnly, bool unRegister, std::string_view extension,
                      std::string_view classId, std::string_view description) {
    const std::string program = RunningProgramPath();
    // The detect flag wins: asking to detect with unRegister also set still reaches
    // RegisterExtension as a pure check.
    if (unRegister && !detectOnly) {
        return UnRegisterExtension(extension, classId, description, program, 0, true, false, false);
    }
    return RegisterExtension(extension, classId, description, program, 0, true, detectOnly, false);
}

bool JVFilesAreRegistered2() {
    // Only the SGU song type is checked.
    return RegisterFileType(true, false, "SGU", kSongClass, kSongDescription);
}

std::string ShowFilesRegisteredMessage() {
    return SR80(9147) + SR80(9148);
}

void xPossiblyRegisterJVFiles2(bool askForSure) {
    // Cleared first so that a failure from an earlier call cannot stop this pass early.
    RegistryError = false;
    if (askForSure && !Notices().askYesNo(SR80(9149), ""))
        return;
    int failures = 0;
    for (const char* extension : {"SGU", "MGU", "MGX"}) {
        if (!Ensure(extension, kSongClass, kSongDescription))
            ++failures;
    }
    if (!Ensure("STY", kStyleClass, kStyleDescription))
        ++failures;
    // The older extensions are tried only when none of the four current types had a failed write.
    // Among them, a failed write ends the loop at the next digit ending, but the letter endings
    // are all attempted.
    if (!RegistryError) {
        for (char ending : OldEndings()) {
            const bool digit = ending <= '9';
            if (digit && RegistryError)
                break;
            for (const char* prefix : {"MG", "SG"}) {
                if (!Ensure(std::string(prefix) + ending, kSongClass, kSongDescription))
                    ++failures;
            }
        }
    }
    // Runs whether or not anything failed, so the desktop sees whatever types were written.
    XdgFileAssociations().UpdateDesktopDatabases();
    if (askForSure) {
        Notices().showMessage(failures == 0 ? ShowFilesRegisteredMessage() : FailureMessage(), "");
    }
    RegistryError = false;
}

void PossiblyUnRegisterJVFiles2() {
    RegistryError = false;
    if (!Notices().askYesNo(SR80(9472), ""))
        return;
    int failures = 0;
    // Unlike the register pass, nothing stops early here: all 52 types (four current plus 48
    // older) are attempted, and each failure is counted.
    auto remove = [&](const std::string& extension, const char* classId, const char* description) {
        if (!RegisterFileType(false, true, extension, classId, description))
            ++failures;
    };
    for (const char* extension : {"SGU", "MGU", "MGX"})
        remove(extension, kSongClass, kSongDescription);
    remove("STY", kStyleClass, kStyleDescription);
    for (char ending : OldEndings()) {
        for (const char* prefix : {"MG", "SG"}) {
            remove(std::string(prefix) + ending, kSongClass, kSongDescription);
        }
    }
    XdgFileAssociations().UpdateDesktopDatabases();
    Notices().showMessage(failures == 0 ? SR80(9150) : FailureMessage(), "");
    RegistryError = false;
    // Clearing this flag lets the question about file associations be asked again.
    if (JVWI)
        JVWI->AlreadyAskedAboutFileAssocations = false;
}
