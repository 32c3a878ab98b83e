#!/usr/bin/env bash
# The Windows installer, under wine: a silent install for all users puts the
# program into Program Files, with a Start-menu shortcut to it and an entry
# under Add or Remove Programs; the installed program starts from there; an
# upgrade over it closes a running copy first, as its close box would, and
# leaves one entry; so does the uninstall, which takes all of it away again
# and leaves nothing behind. One for the current user (/CurrentUser) goes
# into the user's own programs folder, Start menu and hive, and its
# uninstall takes it away again.
#
#   install_test.sh WINE-PREFIX INSTALLER PROGRAM SHORTCUT-TARGET DESKTOP-PROBE
#
# PROGRAM is the executable the installer was made from (it is installed as
# Kotorina.exe); SHORTCUT-TARGET the build's shortcut-target.exe, the shell's
# own reading of a shortcut; DESKTOP-PROBE the build's desktop-probe.exe. The
# installed program is started on an X server of its own with a window
# manager, shows its window, and ends with exit code 0 when it is closed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib/desktop.sh"
source "$here/../lib/wine.sh"

if (($# != 5)); then
  echo "usage: install_test.sh WINE-PREFIX INSTALLER PROGRAM SHORTCUT-TARGET DESKTOP-PROBE" >&2
  exit 2
fi
installer=$(realpath "$2") program=$(realpath "$3") shortcut_target=$(realpath "$4")
KT_PROBE=$(realpath "$5")
kt_wine_use "$1"
# A Japanese Windows, as the program's users have (code page 932). Under
# wine it also matters to the shortcut: wine writes a shortcut's path in the
# ANSI code page only, and in a Western one the folder's name would come
# back as question marks.
kt_wine_locale ja_JP.UTF-8
unset DISPLAY WAYLAND_DISPLAY

product=コトリナくん
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\kotorina'
drive_c=$WINEPREFIX/drive_c
folder=$drive_c/Program\ Files/$product
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/$product.lnk
windows_folder="C:\\Program Files\\$product"
kt_tmpdir scratch

key_exists() { wine reg query "$key" /reg:64 >/dev/null 2>&1; }

# The uninstall entry (the machine's, or the one named) as "name"="value"
# lines, in UTF-8.
key_values() {
  rm -f "$scratch/key.reg"
  wine reg export "${1:-$key}" "$(winepath -w "$scratch/key.reg")" /reg:64 /y >/dev/null 2>&1
  iconv -f UTF-16 -t UTF-8 "$scratch/key.reg" | tr -d '\r'
}

expect_value() {  # NAME VALUE, as they appear in the exported entry
  grep -qxF "\"$1\"=$2" <<<"$values" || kt_fail "uninstall entry: want \"$1\"=$2 in:"$'\n'"$values"
}

installed_files() {
  (cd "$drive_c" && find . -path ./windows -prune -o -print | LC_ALL=C sort)
}

everything_removed() { [[ ! -e $folder && ! -e $shortcut ]] && ! key_exists; }

# The installation for the current user: the user's own programs folder,
# Start menu and hive.
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\kotorina'
windows_user_programs="$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')\\Programs"
user_folder="$(winepath -u "$windows_user_programs" 2>/dev/null)/$product"
user_shortcut="$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')" 2>/dev/null)/Microsoft/Windows/Start Menu/Programs/$product.lnk"
user_key_exists() { wine reg query "$user_key" /reg:64 >/dev/null 2>&1; }

# What an earlier run that broke off may have left: a second installation
# would go where it went.
if [[ -e $folder || -e $shortcut || -e $user_folder || -e $user_shortcut ]] || key_exists || user_key_exists; then
  echo "removing what an earlier run left"
  rm -rf "$folder" "$shortcut" "$user_folder" "$user_shortcut"
  wine reg delete "$key" /reg:64 /f >/dev/null 2>&1 || true
  wine reg delete "$user_key" /reg:64 /f >/dev/null 2>&1 || true
fi
installed_files >"$scratch/before"

echo "installing silently"
timeout 120 wine "$installer" /S || kt_fail "the installer ended with exit code $?"

[[ -f $folder/Kotorina.exe ]] || kt_fail "no $folder/Kotorina.exe"
cmp -s "$program" "$folder/Kotorina.exe" || kt_fail "the installed Kotorina.exe is not $program"
[[ -f $folder/uninstall.exe ]] || kt_fail "no uninstaller in $folder"

[[ -f $shortcut ]] || kt_fail "no Start-menu shortcut $shortcut"
target=$(timeout 60 wine "$shortcut_target" "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\$product.lnk") ||
  kt_fail "the shortcut cannot be read"
[[ $target == "$windows_folder\\Kotorina.exe" ]] || kt_fail "the shortcut leads to '$target'"

values=$(key_values)
expect_value DisplayName "\"$product\""
expect_value DisplayVersion '"1.0.0"'
expect_value Publisher '"Kotorina Soft"'
# In the exported entry, backslashes and quotes are escaped with a backslash.
reg_folder=${windows_folder//\\/\\\\}
expect_value InstallLocation "\"$reg_folder\""
expect_value DisplayIcon "\"\\\"$reg_folder\\\\Kotorina.exe\\\",0\""
expect_value UninstallString "\"\\\"$reg_folder\\\\uninstall.exe\\\" /AllUsers\""

echo "starting the installed program"
kt_start_x --wm
kt_probe_cleanup
wine "$windows_folder\\Kotorina.exe" </dev/null >/dev/null 2>&1 &
pid=$!
window=$(kt_wait_window "コトリナくん" 60)
kt_close_window "$window"
kt_wait_exit "$pid" 20
((KT_EXIT_CODE == 0)) || kt_fail "the installed program ended with exit code $KT_EXIT_CODE"

# The program running while the installer or uninstaller replaces it; it
# must end by itself, as after its close box, with exit code 0.
start_installed() {
  wine "$windows_folder\\Kotorina.exe" </dev/null >/dev/null 2>&1 &
  pid=$!
  kt_wait_window "コトリナくん" 60 >/dev/null
}

echo "upgrading over the running program"
start_installed
timeout 120 wine "$installer" /S || kt_fail "the upgrade ended with exit code $?"
kt_wait_exit "$pid" 20
((KT_EXIT_CODE == 0)) || kt_fail "the running copy ended with exit code $KT_EXIT_CODE"
cmp -s "$program" "$folder/Kotorina.exe" || kt_fail "the upgrade did not replace Kotorina.exe"
key_exists || kt_fail "the upgrade lost the uninstall entry"
! user_key_exists || kt_fail "the upgrade left a second entry, the user's"

echo "uninstalling silently, the program running"
start_installed

# The uninstaller runs from a copy of itself in the temporary folder, so
# that it can delete its own file; the one started here returns at once.
timeout 60 wine "$folder/uninstall.exe" /AllUsers /S || kt_fail "the uninstaller ended with exit code $?"
kt_wait_exit "$pid" 20
((KT_EXIT_CODE == 0)) || kt_fail "the running copy ended with exit code $KT_EXIT_CODE"
kt_poll 60 everything_removed || {
  [[ -e $folder ]] && ls -la "$folder" >&2
  [[ -e $shortcut ]] && echo "the shortcut is still there" >&2
  key_exists && echo "the uninstall entry is still there" >&2
  kt_fail "the uninstaller left the installation behind"
}

# Nothing else either, but for the uninstaller's copy in the temporary
# folder, which it has Windows delete at the next start (as it does on a
# real machine).
installed_files >"$scratch/after"
pending=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
  /v PendingFileRenameOperations 2>/dev/null | tr -d '\r' || true)
left=()
while IFS= read -r path; do
  name=${path#./}
  if [[ $name =~ ^users/[^/]+/Temp/(~nsu[^/]*\.tmp)(/.*)?$ ]] && grep -qF "${BASH_REMATCH[1]}" <<<"$pending"; then
    continue
  fi
  left+=("$name")
done < <(LC_ALL=C comm -13 "$scratch/before" "$scratch/after")
if ((${#left[@]})); then
  printf '  %s\n' "${left[@]}" >&2
  kt_fail "install and uninstall left files behind"
fi

echo "installing silently for the current user"
timeout 120 wine "$installer" /CurrentUser /S || kt_fail "the installer ended with exit code $?"
cmp -s "$program" "$user_folder/Kotorina.exe" || kt_fail "no $user_folder/Kotorina.exe"
[[ -f $user_shortcut ]] || kt_fail "no shortcut in the user's Start menu: $user_shortcut"
[[ ! -e $folder ]] || kt_fail "installed for the user, it went into Program Files"
key_exists && kt_fail "installed for the user, it wrote the machine's uninstall entry"
values=$(key_values "$user_key")
reg_user_folder=${windows_user_programs//\\/\\\\}\\\\$product
expect_value InstallLocation "\"$reg_user_folder\""
expect_value UninstallString "\"\\\"$reg_user_folder\\\\uninstall.exe\\\" /CurrentUser\""
timeout 60 wine "$user_folder/uninstall.exe" /CurrentUser /S || kt_fail "the uninstaller ended with exit code $?"
user_removed() { [[ ! -e $user_folder && ! -e $user_shortcut ]] && ! user_key_exists; }
kt_poll 60 user_removed || kt_fail "the user's uninstaller left the installation behind"
echo "PASS"
