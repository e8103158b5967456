# Sourced by scripts/test and scripts/play: makes sure the Debian packages the build needs are here.
# As root it installs what is missing; otherwise it prints the exact line to run and exits 1.

GEMFALL_PACKAGES=(cmake g++ make pkg-config libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  xvfb xauth python3 clang libclang-rt-14-dev tiled)

gemfall_ensure_packages() {
  local missing=()
  local p
  for p in "${GEMFALL_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
      echo "apt-get install failed for: ${missing[*]}" >&2
      exit 1
    }
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

gemfall_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}
