# SPDX-License-Identifier: MIT
# Writes SITE/sw.js from TEMPLATE: the list of the site's FILES to cache
# (names within SITE, separated by ",") and a cache name made of VERSION and
# a digest of those files' contents.
#   cmake -DSITE=build/web/site -DFILES=app.js,index.html -DVERSION=1.0.0 -DTEMPLATE=web/site/sw.js.in
#         -P service_worker.cmake

string(REPLACE "," ";" files "${FILES}")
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
