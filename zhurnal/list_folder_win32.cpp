/*
 * Creates the folder for class lists on Windows and gives the built-in Users group read and list
 * rights on it. By inheritance those rights also reach the subfolders and files later put inside
 * it. A folder that already exists is accepted as it is, and its rights are left unchanged.
 * Failures come back as a Russian message in *error, using the system's text for the error code.
 */
#include "zhurnal/class_list_store.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>
#include <aclapi.h>

namespace zhurnal {
namespace {

QString systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text itself, hence the pointer-to-pointer cast
    // and LocalFree; trimmed because system texts end with a line break.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When the system has no text for the code, the message is "ошибка" followed by the number.
    const QString message = text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("ошибка %1").arg(code);
    if (text) LocalFree(text);
    return message;
}

// Users (by its well-known SID, which holds in every language of Windows) may read and list the
// folder and its files. The journal folder around it hands its pupils no rights on anything in it,
// so without this the test could not read the lists.
DWORD grantUsersRead(const std::wstring& path) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof sid;
    if (!CreateWellKnownSid(WinBuiltinUsersSid, nullptr, sid, &sidSize)) return GetLastError();
    PACL current = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD status = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                         &current, nullptr, &descriptor);
    if (status != ERROR_SUCCESS) return status;
    EXPLICIT_ACCESSW access{};
    access.grfAccessPermissions = GENERIC_READ | GENERIC_EXECUTE;
    access.grfAccessMode = GRANT_ACCESS;
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    access.Trustee.ptstrName = reinterpret_cast<LPWSTR>(sid);
    PACL updated = nullptr;
    // Merges the new entry into the folder's existing DACL, so the rights already there are kept.
    status = SetEntriesInAclW(1, &access, current, &updated);
    if (status == ERROR_SUCCESS)
        status = SetNamedSecurityInfoW(const_cast<LPWSTR>(path.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                       nullptr, nullptr, updated, nullptr);
    if (updated) LocalFree(updated);
    // descriptor owns the memory that current points into, so it is freed only after
    // SetEntriesInAclW has used it.
    LocalFree(descriptor);
    return status;
}

} // namespace

bool makeListsFolder(const QString& folder, QString* error) {
    if (QFileInfo(folder).isDir()) return true;
    // Creates only the last part of the path, so a missing parent folder makes it fail.
    if (!QDir().mkdir(folder)) {
        if (error) *error = QStringLiteral("не удалось создать папку %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const DWORD status = grantUsersRead(QDir::toNativeSeparators(folder).toStdWString());
    // The created folder is left in place; a later call finds it as a directory and returns true
    // without setting the rights.
    if (status != ERROR_SUCCESS) {
        if (error) *error = QStringLiteral("папка создана, но права на чтение для учеников не заданы: %1")
                                .arg(systemMessage(status));
        return false;
    }
    return true;
}

} // namespace zhurnal
