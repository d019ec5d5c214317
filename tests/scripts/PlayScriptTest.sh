#!/usr/bin/env bash
# scripts/play on a stand-in project tree whose build steps do nothing and
# whose program prints each --data folder as it finds it from where it runs:
# a relative --data DIR is taken from the caller's folder.
set -euo pipefail
play="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
root="$tmp/project"
mkdir -p "$root/scripts" "$root/build/release/tools/demodata" "$root/build/release/app" "$root/build/demo-data" \
  "$tmp/bin" "$tmp/caller/games/real"
cp "$play" "$root/scripts/play"
for stub in "$root/scripts/install-deps" "$tmp/bin/cmake" "$root/build/release/tools/demodata/meridian-demodata"; do
  printf '#!/bin/sh\nexit 0\n' > "$stub"
done
cat > "$root/build/release/app/meridian" <<'EOF'
#!/bin/sh
while [ $# -gt 0 ]; do
  if [ "$1" = --data ]; then
    shift
    (cd "$1" 2>/dev/null && pwd -P) || echo "not found: $1"
  fi
  shift
done
EOF
chmod +x "$root/scripts/play" "$root/scripts/install-deps" "$tmp/bin/cmake" \
  "$root/build/release/tools/demodata/meridian-demodata" "$root/build/release/app/meridian"

out="$(cd "$tmp/caller" && PATH="$tmp/bin:$PATH" "$root/scripts/play" --data games/real)"
demo="$(cd "$root/build/demo-data" && pwd -P)"
real="$(cd "$tmp/caller/games/real" && pwd -P)"
expected="$(printf '%s\n%s' "$demo" "$real")"
if [ "$out" != "$expected" ]; then
  printf 'play passed the data folders as\n%s\nexpected\n%s\n' "$out" "$expected"
  exit 1
fi
echo "ok"
