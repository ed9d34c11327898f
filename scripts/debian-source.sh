# Sourced by the install scripts that build a library from Debian's source package.
# Needs: log (a function), sudo_cmd (an array, empty when root).

# apt-get source needs deb-src lines; add them for the mirror and suites the machine already uses.
add_source_entries() {
  if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    return
  fi
  local list=/etc/apt/sources.list.d/cubelane-sources.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # deb822: the same stanzas with Types: deb-src
    sed -n 's/^Types:.*/Types: deb-src/;p' /etc/apt/sources.list.d/debian.sources \
      | "${sudo_cmd[@]}" tee "$list" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/cubelane-sources.list >/dev/null
  else
    log "no apt sources found to derive deb-src entries from"
    exit 1
  fi
  log "added deb-src entries ($list)"
  "${sudo_cmd[@]}" apt-get update -qq
}

# The newest version of a source package; stamps name it so that a new one rebuilds.
source_version() { apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1; }

fetch_source() { # package cache-folder -> prints its unpacked folder under cache-folder/src
  local pkg=$1 cache=$2 version dir
  version=$(source_version "$pkg")
  dir="$cache/src/$pkg-$version"
  if [ ! -d "$dir" ]; then
    mkdir -p "$cache/src/download"
    (cd "$cache/src/download" && rm -rf ./* && apt-get source -qq "$pkg=$version" >/dev/null 2>&1)
    local unpacked
    unpacked=$(find "$cache/src/download" -mindepth 1 -maxdepth 1 -type d | head -1)
    mv "$unpacked" "$dir"
    rm -rf "$cache/src/download"
  fi
  echo "$dir"
}
