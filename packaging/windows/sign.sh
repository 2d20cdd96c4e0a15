#!/usr/bin/env bash
# Signs Windows programs, installers and MSI packages in place with Authenticode (Debian's
# osslsigncode), with the code-signing certificate the environment gives:
#   CLASSROOM_SIGN_PKCS12          the certificate and its private key, a PKCS#12 file (.p12, .pfx)
#   CLASSROOM_SIGN_PASSWORD_FILE   a file whose content is that file's password, or else
#   CLASSROOM_SIGN_PASSWORD        the password itself (never on a command line, where any user
#                                  of the machine could read it: osslsigncode reads it from a file)
#   CLASSROOM_SIGN_TIMESTAMP       an RFC 3161 time-stamp server's URL; the signatures are then
#                                  time-stamped, and so stay valid after the certificate expires.
#                                  When the server cannot be reached the file is signed without a
#                                  time stamp, and this says so.
# Without CLASSROOM_SIGN_PKCS12 the files stay unsigned, and this says so.
#   sign.sh FILE...
set -euo pipefail
[ $# -gt 0 ] || exit 0

if [ -z "${CLASSROOM_SIGN_PKCS12:-}" ]; then
    names=()
    for file in "$@"; do names+=("${file##*/}"); done
    echo "sign.sh: no certificate given (CLASSROOM_SIGN_PKCS12 is not set): left unsigned: ${names[*]}" >&2
    exit 0
fi
fail() {
    echo "sign.sh: FAILED: $*" >&2
    exit 1
}
command -v osslsigncode >/dev/null || fail "osslsigncode is missing (Debian package osslsigncode)"
[ -r "$CLASSROOM_SIGN_PKCS12" ] || fail "cannot read the certificate CLASSROOM_SIGN_PKCS12=$CLASSROOM_SIGN_PKCS12"

work="$(mktemp -d "${TMPDIR:-/tmp}/classroom-sign.XXXXXX")"
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
# The password from a file only; a certificate without a password needs none.
password=()
if [ -n "${CLASSROOM_SIGN_PASSWORD_FILE:-}" ]; then
    [ -r "$CLASSROOM_SIGN_PASSWORD_FILE" ] ||
        fail "cannot read the password file CLASSROOM_SIGN_PASSWORD_FILE=$CLASSROOM_SIGN_PASSWORD_FILE"
    password=(-readpass "$CLASSROOM_SIGN_PASSWORD_FILE")
elif [ -n "${CLASSROOM_SIGN_PASSWORD:-}" ]; then
    (umask 077 && printf '%s' "$CLASSROOM_SIGN_PASSWORD" >"$work/password")
    password=(-readpass "$work/password")
fi

for file in "$@"; do
    [ -f "$file" ] || fail "no file $file to sign"
    signed="$work/signed"
    rm -f "$signed"
    sign=(osslsigncode sign -pkcs12 "$CLASSROOM_SIGN_PKCS12" "${password[@]}" -h sha256
          -n "Sewing Classroom" -in "$file" -out "$signed")
    stamped=""
    if [ -n "${CLASSROOM_SIGN_TIMESTAMP:-}" ]; then
        if "${sign[@]}" -ts "$CLASSROOM_SIGN_TIMESTAMP" >"$work/log" 2>&1; then
            stamped=yes
        else
            echo "sign.sh: WARNING: the time-stamp server $CLASSROOM_SIGN_TIMESTAMP did not answer;" \
                "$file is signed without a time stamp (its signature ends with the certificate)" >&2
            rm -f "$signed"
        fi
    fi
    if [ -z "$stamped" ] && ! "${sign[@]}" >"$work/log" 2>&1; then
        cat "$work/log" >&2
        fail "osslsigncode could not sign $file"
    fi
    mv "$signed" "$file"
    echo "sign.sh: signed${stamped:+ and time-stamped}: $file" >&2
done
