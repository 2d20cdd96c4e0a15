#!/bin/sh
# makensis for a 64-bit installer: the amd64 stubs (a 64-bit installer writes the 64-bit registry,
# where the 64-bit programs read it), Unicode, and the script read as UTF-8 (the Russian names).
exec makensis -INPUTCHARSET UTF8 "-XTarget amd64-unicode" "$@"
