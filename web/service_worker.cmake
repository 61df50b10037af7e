# SPDX-License-Identifier: MIT
# Writes SITE/sw.js from TEMPLATE: the list of the site's files to cache and
# a cache name made of VERSION and a digest of those files' contents.
#   cmake -DSITE=build/web/site -DVERSION=1.0.0 -DTEMPLATE=web/site/sw.js.in -P service_worker.cmake

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
# The compressed copies are the same files, sent by the server as encodings;
# icons and screenshots only the browser fetches, when installing the app.
list(FILTER files EXCLUDE REGEX "\\.(gz|br)$")
list(FILTER files EXCLUDE REGEX "^(icons|screenshots)/")
list(SORT files)
set(digests "")
set(cached_files "    \"./\",\n")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
    string(APPEND cached_files "    \"./${file}\",\n")
endforeach()
string(SHA256 site_digest "${digests}")
string(SUBSTRING ${site_digest} 0 12 site_digest)
set(CACHE_NAME "vertexcalc-${VERSION}-${site_digest}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
