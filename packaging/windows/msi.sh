#!/usr/bin/env bash
# The Windows Installer package (MSI) beside the NSIS installer, for schools that roll software out
# by Group Policy or a management tool: per-machine into Program Files\SewingClassroom, the same
# files as the NSIS installer (the Windows build's CMake install tree), the Start-menu folder with
# the same entries, the journal's drop box under ProgramData with its own access list, an entry in
# Apps & features, a major upgrade in place, and the room's settings as properties:
#   JOURNAL_FOLDER       the journal's folder, a local folder or a UNC path (\\server\share\journal)
#   EXIT_PASSWORD_HASH   the exit password's salted hash, as kontrol-password --hash prints it
# written into the machine's own settings, HKLM\Software\SewingClassroom\kontrol, where kontrol
# reads them. Without a property the setting on the machine stays as it is; an upgrade or a repair
# keeps the machine's settings, and the uninstall leaves them and the journal's records.
#
#   msi.sh [--version VERSION] [--output FILE.msi] [--stage FOLDER] BUILD
# BUILD is the configured and built Windows build (build-windows). The install tree goes to
# --stage (BUILD/msi/stage), its programs are signed there when a certificate is given (sign.sh),
# the package description to OUTPUT.wxs, and the package to --output
# (BUILD/sewing-classroom-VERSION-win64.msi), signed too. --version makes the same package under
# another version (a later one upgrades an earlier one in place) without building anything again.
#
# wixl (Debian's msitools) reads a subset of WiX: what it lacks is put into the package's tables
# afterwards with msibuild (the Russian names, the permanent and conditional settings, properties).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

version="" output="" stage=""
while [ $# -gt 1 ]; do
    case "$1" in
        --version) version="$2"; shift 2 ;;
        --output) output="$2"; shift 2 ;;
        --stage) stage="$2"; shift 2 ;;
        *) echo "msi.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done
build="${1:?usage: msi.sh [--version VERSION] [--output FILE.msi] [--stage FOLDER] BUILD}"
build="$(cd "$build" && pwd)"
package="$build/packaging/windows/msi-package.sh"
[ -f "$package" ] || { echo "msi.sh: no $package: configure the Windows build first" >&2; exit 1; }
for tool in wixl msibuild msiinfo perl sha1sum; do
    command -v "$tool" >/dev/null || { echo "msi.sh: $tool is missing (Debian packages wixl and msitools)" >&2; exit 1; }
done
# What the build knows of the package: MSI_VERSION, MSI_NAME, MSI_VENDOR, MSI_MENU, MSI_ICON,
# MSI_UPGRADE_CODE and MSI_SHORTCUTS ("file in the install tree|name in the Start menu").
. "$package"
version="${version:-$MSI_VERSION}"
[[ "$version" =~ ^[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,5}$ ]] ||
    { echo "msi.sh: the version must be major.minor.build (numbers), not $version" >&2; exit 2; }
stage="${stage:-$build/msi/stage}"
output="${output:-$build/sewing-classroom-$version-win64.msi}"
mkdir -p "$(dirname "$output")"
output="$(cd "$(dirname "$output")" && pwd)/$(basename "$output")"

# The install tree, its programs signed before they are packed.
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
mapfile -t programs < <(find "$stage" -name '*.exe' | sort)
"$here/sign.sh" "${programs[@]}"

# Names derived from a text, the same in every build: GUIDs of the components (a file keeps its
# component from one version to the next), identifiers of the tables' rows, and 8.3 names.
digest() { printf '%s' "$1" | sha1sum | cut -c1-32; }
guid() {
    local h
    h="$(digest "$1")"
    printf '%s-%s-5%s-%x%s-%s\n' "${h:0:8}" "${h:8:4}" "${h:13:3}" $(((0x${h:16:1} & 3) | 8)) "${h:17:3}" "${h:20:12}" |
        tr a-f A-F
}
ident() { echo "$1$(digest "$2" | cut -c1-24)"; }
# A name as the File, Directory and Shortcut tables take it: "SHORT|long" when the long name is not
# an 8.3 name itself (Windows uses the short one only where long names are off).
msi_name() { # name, what it is (for its short name)
    local name="$1" ext=""
    if [[ "$name" =~ ^[A-Za-z0-9_-]{1,8}(\.[A-Za-z0-9_-]{1,3})?$ ]]; then
        echo "$name"
        return
    fi
    [[ "$name" =~ \.([A-Za-z0-9]{1,3})$ ]] && ext=".${BASH_REMATCH[1]}"
    echo "S$(digest "$2" | cut -c1-7 | tr a-f A-F)${ext^^}|$name"
}
xml() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' <<<"$1"; }

wxs="${output%.msi}.wxs"
components=()
# The install tree: one component per file, in nested directories.
tree() { # folder relative to the stage ("" for its top), indentation
    local rel="$1" pad="$2" path entry name id
    path="$stage${rel:+/$rel}"
    for entry in "$path"/*; do
        [ -f "$entry" ] || continue
        name="${entry##*/}"
        id="$(ident C "file ${rel:+$rel/}$name")"
        components+=("$id")
        echo "$pad<Component Id=\"$id\" Guid=\"$(guid "SewingClassroom component ${rel:+$rel/}$name")\" Win64=\"yes\">"
        echo "$pad  <File Id=\"$(ident F "file ${rel:+$rel/}$name")\" Name=\"$(xml "$(msi_name "$name" "${rel:+$rel/}$name")")\" Source=\"$(xml "${rel:+$rel/}$name")\" KeyPath=\"yes\"/>"
        echo "$pad</Component>"
    done
    for entry in "$path"/*; do
        [ -d "$entry" ] || continue
        name="${entry##*/}"
        echo "$pad<Directory Id=\"$(ident D "dir ${rel:+$rel/}$name")\" Name=\"$(xml "$(msi_name "$name" "${rel:+$rel/}$name")")\">"
        tree "${rel:+$rel/}$name" "$pad  "
        echo "$pad</Directory>"
    done
}

# The Start-menu entries: not advertised, each pointing at its installed file.
shortcuts() {
    local pad="$1" line file name
    for line in "${MSI_SHORTCUTS[@]}"; do
        file="${line%%|*}" name="${line#*|}"
        [ -f "$stage/$file" ] || { echo "msi.sh: the Start-menu entry \"$name\" names $file, which is not installed" >&2; exit 1; }
        echo "$pad<Shortcut Id=\"$(ident S "shortcut $file")\" Name=\"$(xml "$(msi_name "$name" "shortcut $name")")\" Target=\"[#$(ident F "file $file")]\" WorkingDirectory=\"INSTALLDIR\"/>"
    done
}

# The journal's drop box and its access list, as the NSIS installer sets it (journal.nsh): SYSTEM
# and Administrators full control, CREATOR OWNER modify on each file, Users create files and pass
# through the folder alone; by well-known SIDs, which hold in every language of Windows.
journal_acl='/inheritance:r /grant:r *S-1-5-18:(OI)(CI)F *S-1-5-32-544:(OI)(CI)F *S-1-3-0:(OI)(CI)(IO)M *S-1-5-32-545:(WD,X,S)'
# The teachers' class lists inside it: every user reads and lists them, SYSTEM and Administrators
# have full control (journal.nsh gives the same).
classes_acl='/inheritance:r /grant:r *S-1-5-18:(OI)(CI)F *S-1-5-32-544:(OI)(CI)F *S-1-5-32-545:(OI)(CI)RX'

{
    cat <<EOF
<?xml version="1.0" encoding="utf-8"?>
<!-- Made by packaging/windows/msi.sh from the install tree $stage (the files' sources are named
     from there) and the icon $MSI_ICON. -->
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="$(guid "SewingClassroom product $version")" Name="$(xml "$MSI_NAME")" Language="1049" Codepage="1251"
           Version="$version" Manufacturer="$(xml "$MSI_VENDOR")" UpgradeCode="$MSI_UPGRADE_CODE">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perMachine" Languages="1049" SummaryCodepage="1251"
             Description="$(xml "$MSI_NAME")" Manufacturer="$(xml "$MSI_VENDOR")"/>
    <Media Id="1" Cabinet="classroom.cab" EmbedCab="yes"/>
    <Icon Id="product.ico" SourceFile="product.ico"/>
    <Property Id="ARPPRODUCTICON" Value="product.ico"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <!-- Nothing in the package needs a restart: a program in use during an upgrade does not make a
         silent install restart the computer. -->
    <Property Id="REBOOT" Value="ReallySuppress"/>

    <!-- A later version replaces an earlier one: the earlier is removed first (its settings and
         the journal's records stay), then this one is installed. -->
    <MajorUpgrade DowngradeErrorMessage="Установлена более новая версия комплекта «Швейное дело». Чтобы вернуть эту, сначала удалите ту."/>

    <!-- The machine's settings as they are now: kept when the install gives no property for them. -->
    <Property Id="SETTING_EXIT_PASSWORD_HASH">
      <RegistrySearch Id="FindExitPasswordHash" Root="HKLM" Key="Software\\SewingClassroom\\kontrol\\exit" Name="password" Type="raw" Win64="yes"/>
    </Property>
    <Property Id="SETTING_JOURNAL_FOLDER">
      <RegistrySearch Id="FindJournalFolder" Root="HKLM" Key="Software\\SewingClassroom\\kontrol\\journal" Name="folder" Type="raw" Win64="yes"/>
    </Property>
    <!-- The NSIS installer's copy, which would share the folder and the settings with this one. -->
    <Property Id="NSIS_INSTALLATION">
      <RegistrySearch Id="FindNsisInstallation" Root="HKLM" Key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\SewingClassroom" Name="UninstallString" Type="raw" Win64="yes"/>
    </Property>
    <Condition Message="Комплект «Швейное дело» уже установлен программой установки (.exe). Удалите его в «Приложениях и возможностях» и установите этот пакет снова.">Installed OR NOT NSIS_INSTALLATION</Condition>
    <Condition Message="EXIT_PASSWORD_HASH должно быть хешем пароля, который выводит kontrol-password --hash (pbkdf2-sha256\$\$...), а не самим паролем.">Installed OR NOT EXIT_PASSWORD_HASH OR EXIT_PASSWORD_HASH &lt;&lt; "pbkdf2-sha256\$\$"</Condition>
    <Condition Message="JOURNAL_FOLDER должно быть полным путём к папке журнала: C:\\папка или \\\\сервер\\папка.">Installed OR NOT JOURNAL_FOLDER OR JOURNAL_FOLDER &lt;&lt; "\\\\" OR JOURNAL_FOLDER &gt;&lt; ":\\"</Condition>
    <CustomAction Id="KeepExitPasswordHash" Property="EXIT_PASSWORD_HASH" Value="[SETTING_EXIT_PASSWORD_HASH]" Impersonate="yes"/>
    <CustomAction Id="KeepJournalFolder" Property="JOURNAL_FOLDER" Value="[SETTING_JOURNAL_FOLDER]" Impersonate="yes"/>
    <CustomAction Id="FindIcacls" Property="ICACLS" Value="[System64Folder]icacls.exe" Impersonate="yes"/>
    <CustomAction Id="JournalFolderAccess" Property="ICACLS" ExeCommand="&quot;[DATADIR]journal&quot; $journal_acl"
                  Execute="deferred" Impersonate="no" Return="check"/>
    <CustomAction Id="ClassListsFolderAccess" Property="ICACLS" ExeCommand="&quot;[DATADIR]journal\\classes&quot; $classes_acl"
                  Execute="deferred" Impersonate="no" Return="check"/>
    <InstallExecuteSequence>
      <Custom Action="KeepExitPasswordHash" Sequence="110">NOT EXIT_PASSWORD_HASH</Custom>
      <Custom Action="KeepJournalFolder" Sequence="111">NOT JOURNAL_FOLDER</Custom>
      <Custom Action="FindIcacls" Sequence="1010"/>
      <Custom Action="JournalFolderAccess" Sequence="3710">NOT (REMOVE~="ALL")</Custom>
      <Custom Action="ClassListsFolderAccess" Sequence="3711">NOT (REMOVE~="ALL")</Custom>
    </InstallExecuteSequence>

    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFiles64Folder">
        <Directory Id="INSTALLDIR" Name="$(msi_name SewingClassroom "program folder")">
EOF
    tree "" "          "
    cat <<EOF
          <!-- The machine's settings (permanent, and written only when there is a value). -->
          <Component Id="ExitPasswordSetting" Guid="$(guid "SewingClassroom setting exit password")" Win64="yes">
            <RegistryValue Root="HKLM" Key="Software\\SewingClassroom\\kontrol\\exit" Name="password" Type="string" Value="[EXIT_PASSWORD_HASH]" KeyPath="yes"/>
          </Component>
          <Component Id="JournalFolderSetting" Guid="$(guid "SewingClassroom setting journal folder")" Win64="yes">
            <RegistryValue Root="HKLM" Key="Software\\SewingClassroom\\kontrol\\journal" Name="folder" Type="string" Value="[JOURNAL_FOLDER]" KeyPath="yes"/>
          </Component>
        </Directory>
      </Directory>
      <Directory Id="CommonAppDataFolder">
        <Directory Id="DATADIR" Name="$(msi_name SewingClassroom "data folder")">
          <Directory Id="JOURNALDIR" Name="journal">
            <!-- Removed at the uninstall only when empty: the records stay. -->
            <Component Id="JournalFolder" Guid="$(guid "SewingClassroom journal folder")" Win64="yes">
              <CreateFolder/>
            </Component>
            <Directory Id="CLASSESDIR" Name="classes">
              <Component Id="ClassListsFolder" Guid="$(guid "SewingClassroom class lists folder")" Win64="yes">
                <CreateFolder/>
              </Component>
            </Directory>
          </Directory>
          <Component Id="DataFolder" Guid="$(guid "SewingClassroom data folder")" Win64="yes">
            <RemoveFolder Id="RemoveDataFolder" On="uninstall"/>
          </Component>
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Directory Id="MENUDIR" Name="$(xml "$(msi_name "$MSI_MENU" "menu folder")")">
          <Component Id="StartMenu" Guid="$(guid "SewingClassroom start menu")" Win64="yes">
EOF
    shortcuts "            "
    cat <<EOF
            <RemoveFolder Id="RemoveStartMenu" On="uninstall"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>

    <Feature Id="Classroom" Level="1" Title="$(xml "$MSI_MENU")">
EOF
    for id in "${components[@]}" ExitPasswordSetting JournalFolderSetting JournalFolder ClassListsFolder DataFolder StartMenu; do
        echo "      <ComponentRef Id=\"$id\"/>"
    done
    cat <<EOF
    </Feature>
  </Product>
</Wix>
EOF
} >"$wxs"

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-msi.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# wixl 0.101 leaves the database's code page at 0 and drops every letter outside ASCII: it is
# given each as ~UXXXX~, and the tables that hold one are put back in with the letters, the code
# page set to Windows-1251 first.
perl -CSD -pe 's/([^\x00-\x7F])/sprintf("~U%04X~", ord $1)/ge' "$wxs" >"$work/ascii.wxs"
cp "$MSI_ICON" "$work/product.ico"
(cd "$stage" && wixl --arch x64 -o "$work/package.msi" "$work/ascii.wxs")
db="$work/package.msi"
# Every table that changes is imported in one run of msibuild, which writes the whole package.
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
imports=("$work/_ForceCodepage.idt")
mkdir "$work/tables"
cd "$work/tables"  # where msiinfo export puts the streams of a table that holds some (Icon, Binary)
for table in $(msiinfo tables "$db"); do
    msiinfo export "$db" "$table" 2>/dev/null | tr -d '\r' >"$work/tables/$table.idt" || continue
    changed=""
    if grep -q '~U[0-9A-F]\{4\}~' "$work/tables/$table.idt"; then
        perl -CSD -i -pe 's/~U([0-9A-F]{4})~/chr hex $1/ge' "$work/tables/$table.idt"
        changed=yes
    fi
    case "$table" in
        # The settings' components: permanent (msidbComponentAttributesPermanent, 16), so that
        # neither an uninstall nor the removal of an earlier version in an upgrade takes the
        # machine's settings away, and installed only when the setting has a value.
        Component)
            awk -F'\t' -v OFS='\t' 'NR > 3 && $1 == "ExitPasswordSetting" { $4 += 16; $5 = "EXIT_PASSWORD_HASH" }
                                    NR > 3 && $1 == "JournalFolderSetting" { $4 += 16; $5 = "JOURNAL_FOLDER" } { print }' \
                "$work/tables/$table.idt" >"$work/edit" && mv "$work/edit" "$work/tables/$table.idt"
            changed=yes
            ;;
        # The properties given on the command line reach the part of the install that runs with
        # the system's rights; the hash is kept out of the install's log.
        Property)
            awk -F'\t' -v OFS='\t' 'NR > 3 && $1 == "SecureCustomProperties" { $2 = $2 ";EXIT_PASSWORD_HASH;JOURNAL_FOLDER"; seen = 1 }
                                    { print } END { if (!seen) print "SecureCustomProperties", "EXIT_PASSWORD_HASH;JOURNAL_FOLDER"
                                                    print "MsiHiddenProperties", "EXIT_PASSWORD_HASH;SETTING_EXIT_PASSWORD_HASH" }' \
                "$work/tables/$table.idt" >"$work/edit" && mv "$work/edit" "$work/tables/$table.idt"
            changed=yes
            ;;
    esac
    [ -n "$changed" ] && imports+=("$work/tables/$table.idt")
done
msibuild "$db" -i "${imports[@]}"
if msiinfo export "$db" Component | awk -F'\t' '$1 ~ /Setting$/ && $4 < 16 { bad = 1 } END { exit !bad }'; then
    echo "msi.sh: the settings' components did not become permanent" >&2
    exit 1
fi

mv "$db" "$output"
"$here/sign.sh" "$output"
echo "$output"
