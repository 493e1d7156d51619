# shellcheck shell=bash
# The names of the files a text note refers to, for the checks of what the
# program's folder and the package hold:
#   source tools/referred-files.sh; referred_files NOTE
# A name is a word that ends in the extension of a file of the kinds the
# notes speak of (a grid, a model file, a note, a picture); parts of web
# addresses (after a slash) are not names.  Each name once, sorted.

referred_files() {
  grep -oP '(?<![\w./:@-])[\w-][\w.-]*\.(?:tif|tiff|gtx|bin|txt|md|png|pdf)\b' "$1" | sort -u || true
}
