# Shared by ./run and ./test: install the Debian packages the build needs, then configure
# and build into a build directory.

QUILL_PACKAGES=(
  g++ cmake make pkg-config
  libfinal-dev libgpm-dev
  libgtest-dev libgmock-dev
  libvterm-dev
  libbenchmark-dev libsqlite3-dev
  dpkg-dev file
  libhunspell-dev hunspell-en-us wordnet-dev wordnet-base libmythes-dev mythes-en-us
)

quill_missing_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  printf '%s\n' "${missing[@]}"
}

# Installs the given packages when any is missing: as root with apt-get, else through sudo.
quill_install_packages() {
  local missing
  mapfile -t missing < <(quill_missing_packages "$@" | sed '/^$/d')
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing the Debian packages the build needs: ${missing[*]}"
  local apt=(apt-get)
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      apt=(sudo apt-get)
    else
      echo "error: these Debian packages are missing: ${missing[*]}" >&2
      echo "       run as root, or give this user sudo, or install them by hand:" >&2
      echo "       apt-get install ${missing[*]}" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  echo "  updating the package lists..."
  "${apt[@]}" update -qq || true
  # One line per package unpacked and set up: the install shows that it goes on.
  "${apt[@]}" install -y -q -o Dpkg::Progress-Fancy=0 "${missing[@]}" |
    grep --line-buffered -E '^(Unpacking|Setting up) ' | sed -u 's/^/  /' || true
  mapfile -t missing < <(quill_missing_packages "$@" | sed '/^$/d')
  if [ "${#missing[@]}" -ne 0 ]; then
    echo "error: could not install: ${missing[*]}" >&2
    return 1
  fi
}

# quill_configure DIR [cmake options...]: configure DIR once; the output is shown only when
# configuring fails.
quill_configure() {
  local dir=$1
  shift
  [ -f "$dir/CMakeCache.txt" ] && return 0
  echo "Configuring the build in $dir/..."
  mkdir -p "$dir"
  if ! cmake -S . -B "$dir" "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log" >&2
    return 1
  fi
}

# quill_build DIR [cmake options...]: configure (once) and build everything into DIR.
quill_build() {
  local dir=$1
  shift
  quill_configure "$dir" "$@" || return 1
  cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"
}

# quill_build_targets DIR TARGET... -- [cmake options...]: configure (once) and build only the
# given targets, with cmake's progress lines (the "Built target" lines of what was already
# built are left out, so that an up-to-date build says nothing).
quill_build_targets() {
  local dir=$1
  shift
  local targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    targets+=(--target "$1")
    shift
  done
  [ "${1:-}" = "--" ] && shift
  quill_configure "$dir" "$@" || return 1
  cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" "${targets[@]}" |
    sed -u -e '/Built target /d' -e '/^Consolidate compiler generated dependencies/d'
}
