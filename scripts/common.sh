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
  echo "Installing missing packages: ${missing[*]}"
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
  "${apt[@]}" update -qq || true
  "${apt[@]}" install -y -qq "${missing[@]}" || {
    echo "error: could not install: ${missing[*]}" >&2
    return 1
  }
}

# quill_build DIR [cmake options...]: configure (once) and build into DIR.
quill_build() {
  local dir=$1
  shift
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S . -B "$dir" "$@" >/dev/null || return 1
  fi
  cmake --build "$dir" -j "$jobs"
}
