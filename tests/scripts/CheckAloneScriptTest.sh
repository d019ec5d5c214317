#!/usr/bin/env bash
# scripts/check-alone on a stand-in project tree. Its "cmake" writes a compile
# database with one command, whose include path (-I the tree's top) the
# tree's headers need: lib/Frame.h uses Size without including lib/Size.h,
# which lib/Frames.cpp hides by including lib/Size.h first.
set -euo pipefail
check_alone="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
root="$tmp/project"
mkdir -p "$root/scripts" "$root/lib" "$tmp/bin"
cp "$check_alone" "$root/scripts/check-alone"
printf '#!/bin/sh\nexit 0\n' > "$root/scripts/install-deps"
cat > "$tmp/bin/cmake" <<EOF
#!/bin/sh
while [ \$# -gt 0 ]; do
  if [ "\$1" = -B ]; then dir="\$2"; fi
  shift
done
mkdir -p "\$dir"
cat > "\$dir/compile_commands.json" <<JSON
[{"directory": "\$dir", "file": "$root/lib/Sizes.cpp",
  "command": "c++ -I$root -std=c++20 -o lib/Sizes.o -c $root/lib/Sizes.cpp"}]
JSON
EOF
chmod +x "$root/scripts/check-alone" "$root/scripts/install-deps" "$tmp/bin/cmake"

printf '#pragma once\nstruct Size {\n    int width;\n    int height;\n};\n' > "$root/lib/Size.h"
printf '#pragma once\n#include "lib/Size.h"\nint area(const Size& size);\n' > "$root/lib/Sizes.h"
printf '#include "lib/Sizes.h"\nint area(const Size& size) { return size.width * size.height; }\n' > "$root/lib/Sizes.cpp"
printf '#pragma once\nstruct Frame {\n    Size size;\n};\n' > "$root/lib/Frame.h"
printf '#include "lib/Size.h"\n#include "lib/Frame.h"\nFrame frame{{1, 2}};\n' > "$root/lib/Frames.cpp"

failures=0
# expect NAME STATUS [FAILED-FILE...] -- ARGS: runs the script with ARGS and
# wants STATUS and exactly the named files reported as failing.
expect() {
  local name="$1" want="$2" status=0 out
  shift 2
  local files=()
  while [ "$1" != -- ]; do files+=("$1"); shift; done
  shift
  out="$(PATH="$tmp/bin:$PATH" "$root/scripts/check-alone" -j 2 "$@" 2>&1)" || status=$?
  local named
  named="$(printf '%s\n' "$out" | sed -n 's/^FAILED //p' | sort | tr '\n' ' ')"
  local wanted
  wanted="$(printf '%s\n' "${files[@]}" | sed '/^$/d' | sort | tr '\n' ' ')"
  if [ "$status" != "$want" ] || [ "$named" != "$wanted" ]; then
    printf '%s: status %s, failing [%s]; expected %s, [%s]\n%s\n' "$name" "$status" "$named" "$want" "$wanted" "$out"
    failures=$((failures + 1))
  fi
}

expect "whole tree with a header that misses an include" 1 lib/Frame.h --

git -C "$root" init -q
git -C "$root" add -A
git -C "$root" -c user.name=check -c user.email=check@example.invalid commit -qm base
printf '// changed\n' >> "$root/lib/Sizes.cpp"
expect "a change that leaves the broken header alone" 0 -- HEAD
printf '// changed\n' >> "$root/lib/Frame.h"
expect "a change to the broken header" 1 lib/Frame.h -- HEAD
expect "an unknown base" 2 -- no-such-commit

printf '#pragma once\n#include "lib/Size.h"\nstruct Frame {\n    Size size;\n};\n' > "$root/lib/Frame.h"
expect "whole tree, every file complete" 0 --

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "ok"
