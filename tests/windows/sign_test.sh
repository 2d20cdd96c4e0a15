#!/usr/bin/env bash
# Signing the Windows package, with a throw-away code-signing certificate made here (its own
# certificate authority, which osslsigncode verify is told to trust): the NSIS installer, its
# uninstaller and every program it packs, and the MSI package and every program in it, each carry a
# valid Authenticode signature; the password reaches osslsigncode through a file or the
# environment, never its command line. Then sign.sh's other ways: without a certificate the files
# stay as they are and it says so; a time-stamp server that does not answer leaves a signature
# without a time stamp, and says so; a wrong password signs nothing and fails. No Wine is needed.
#   sign_test.sh BUILD-WINDOWS
set -u
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?Windows build}"
sign="$here/../../packaging/windows/sign.sh"
failures=0
fail() {
    echo "sign_test: FAILED: $*" >&2
    failures=$((failures + 1))
}
ok() { echo "sign_test: ok: $*"; }
expect() { # what, command...
    local what="$1"
    shift
    if "$@"; then ok "$what"; else fail "$what"; fi
}
[ -f "$build/CPackConfig.cmake" ] || { echo "sign_test: FAILED: no Windows build in $build (./dev.sh windows)" >&2; exit 1; }
command -v osslsigncode >/dev/null || { echo "sign_test: FAILED: osslsigncode is missing" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-sign-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
started=$SECONDS

# The certificate: an authority, and a code-signing certificate it issues, in a PKCS#12 file whose
# password is in a file of its own.
cd "$work"
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Classroom test authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" 2>/dev/null &&
    openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr -subj "/CN=Classroom test signer" 2>/dev/null &&
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >signer.ext &&
    openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile signer.ext -out signer.pem 2>/dev/null &&
    printf 'пароль школы' >password &&
    openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem -passout file:password -out signer.p12 ||
    { echo "sign_test: FAILED: openssl made no certificate" >&2; exit 1; }
cd - >/dev/null
verified() { # file: a valid signature by the test's certificate
    osslsigncode verify -in "$1" -CAfile "$work/ca.pem" >"$work/verify.log" 2>&1 &&
        grep -q 'Classroom test signer' "$work/verify.log"
}

export CLASSROOM_SIGN_PKCS12="$work/signer.p12"
# The NSIS installer, packed again into a folder of the test's own (with a quicker compression than
# the real one's); CPack keeps the files it packed in its staging folder. makensis writes down
# what it does (CPack keeps that to itself).
makensis="$(sed -n 's/^set(CPACK_NSIS_EXECUTABLE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
cat >"$work/makensis" <<SCRIPT
#!/bin/sh
out="\$("$makensis" "\$@" 2>&1)"
status=\$?
printf '%s\n' "\$out" | tee -a "$work/makensis.log"
exit \$status
SCRIPT
chmod +x "$work/makensis"
CLASSROOM_SIGN_PASSWORD_FILE="$work/password" \
    cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$work/nsis" -D CPACK_NSIS_COMPRESSOR=zlib \
    -D CPACK_NSIS_EXECUTABLE="$work/makensis" >"$work/cpack.log" 2>&1
status=$?
installer="$(find "$work/nsis" -maxdepth 1 -name '*.exe')"
expect "cpack packs the installer with the certificate given (exit status $status)" test $status -eq 0 -a -f "$installer"
expect "the NSIS installer is signed" verified "$installer"
mapfile -t packed < <(find "$work/nsis/_CPack_Packages" -path '*/bin/*.exe' | sort)
expect "the installer packs the programs (${#packed[@]})" test ${#packed[@]} -ge 7
for program in "${packed[@]}"; do
    expect "packed in the installer, signed: ${program##*/}" verified "$program"
done
# The uninstaller is made inside makensis, which hands it to sign.sh before it packs it.
expect "makensis has the uninstaller signed before it packs it ($(grep -a 'UninstFinalize' "$work/makensis.log" 2>/dev/null))" \
    grep -Eq 'sign\.sh: signed: .*/makensis[^/]*$' "$work/makensis.log"
echo "sign_test: the NSIS installer took $((SECONDS - started)) s"

# The MSI package, the password from the environment this time.
CLASSROOM_SIGN_PASSWORD="$(cat "$work/password")" \
    "$here/../../packaging/windows/msi.sh" --stage "$work/stage" --output "$work/msi/package.msi" "$build" >"$work/msi.log" 2>&1
status=$?
expect "msi.sh packs the MSI package with the certificate given (exit status $status)" test $status -eq 0 -a -f "$work/msi/package.msi"
expect "the MSI package is signed" verified "$work/msi/package.msi"
mkdir "$work/extracted"
(cd "$work/extracted" && msiextract "$work/msi/package.msi" >/dev/null)
mapfile -t extracted < <(find "$work/extracted" -name '*.exe' | sort)
expect "the MSI package holds the programs (${#extracted[@]})" test ${#extracted[@]} -eq ${#packed[@]}
for program in "${extracted[@]}"; do
    expect "in the MSI package, signed: ${program##*/}" verified "$program"
done
echo "sign_test: the MSI package took $((SECONDS - started)) s"

# sign.sh's other ways, on a copy of one program.
program="$work/program.exe"
cp "$build/zadanie/zadanie.exe" "$program"
said="$(env -u CLASSROOM_SIGN_PKCS12 "$sign" "$program" 2>&1)"
expect "without a certificate the file is left as it is, and sign.sh says so: $said" \
    sh -c "cmp -s '$program' '$build/zadanie/zadanie.exe' && echo \"\$1\" | grep -q 'left unsigned: program.exe'" _ "$said"
said="$(CLASSROOM_SIGN_PASSWORD=wrong "$sign" "$program" 2>&1)"
status=$?
expect "a wrong password signs nothing and fails (exit status $status)" \
    sh -c "[ $status -ne 0 ] && cmp -s '$program' '$build/zadanie/zadanie.exe'"
said="$(CLASSROOM_SIGN_PASSWORD_FILE="$work/password" CLASSROOM_SIGN_TIMESTAMP=http://127.0.0.1:9/ "$sign" "$program" 2>&1)"
status=$?
expect "a time-stamp server that does not answer: signed without a time stamp, and said ($(echo "$said" | head -n 1))" \
    sh -c "[ $status -eq 0 ] && echo \"\$1\" | grep -q 'signed without a time stamp'" _ "$said"
expect "... and the signature is valid" verified "$program"

echo "sign_test: the whole test took $((SECONDS - started)) s"
echo "sign_test: $failures check(s) failed"
[ $failures -eq 0 ]
