# Sourced by the scripts that build Bullet from Debian's source package.
#
# Bullet's headers turn its SSE paths on for Apple alone; on x86-64 Linux and in the browser build
# (Emscripten's SSE headers over wasm SIMD, -msse2 -msimd128) they cost nothing to have. The
# patched headers are the ones installed, so the game sees the same btVector3 as the library.
# Normalising takes the exact square root instead of the hardware's reciprocal estimate, which
# differs between CPU makers: results stay the same on every x86-64 machine.
# scripts/bullet-solver.patch has the solver take its rows in an order made once a solve: runs of
# rows that share no moving body dealt out a row at a time, so the processor overlaps them; each
# body still takes its rows in the same order, so the results are the same bits.
# scripts/bullet-collision.patch trims the box-box test's work per pair (no copy of the bases, a
# row of the relative rotation only once a test needs it, each clipped corner's side tested once)
# and sorts the manifolds by island over their islands' numbers taken once (the same quick sort
# on the same comparisons, so the same order): the same operations on the same values, so the
# same bits.
# scripts/bullet-contacts.patch cuts work per contact point and per body whose result is unused or
# already known: a new contact point takes no friction directions the solver sets itself before
# reading, a damping factor is the pow of the last same inputs, and a new solver body is not a
# copy of a blank one that its setup overwrites whole. The same bits.

# The patches in the order they apply, from the clone's root: both install scripts stamp their
# builds with these, so a new patch rebuilds every cached Bullet.
bullet_patches=(scripts/bullet-solver.patch scripts/bullet-collision.patch scripts/bullet-contacts.patch)

# Copies the three libraries' sources out of the unpacked package and patches them there (the
# unpacked source stays Debian's). Prints the copy's src folder.
bullet_simd_source() { # unpacked-source-folder destination
  local src=$1 dest=$2 lib
  rm -rf "$dest" && mkdir -p "$dest/src"
  cp "$src"/src/*.h "$dest/src/"
  for lib in LinearMath BulletCollision BulletDynamics; do
    cp -r "$src/src/$lib" "$dest/src/"
  done
  local patch
  for patch in "${bullet_patches[@]}"; do
    patch -s -p1 -d "$dest" <"$(dirname "${BASH_SOURCE[0]}")/${patch#scripts/}" >&2 || return
  done
  local scalar="$dest/src/LinearMath/btScalar.h" vector="$dest/src/LinearMath/btVector3.h"
  perl -0pi -e '
    s{#if \(defined \(__APPLE__\) && \(!defined \(BT_USE_DOUBLE_PRECISION\)\)\)\n(\s*)#if defined \(__i386__\) \|\| defined \(__x86_64__\)\n}
     {#if ((defined (__APPLE__) || defined (__x86_64__) || defined (__EMSCRIPTEN__)) && (!defined (BT_USE_DOUBLE_PRECISION)))\n$1#if defined (__EMSCRIPTEN__) && !defined (__SSE2__)\n$1#error "Bullet was built with -msimd128 -msse2: so must be every file that includes it"\n$1#endif\n$1#if defined (__i386__) || defined (__x86_64__) || defined (__SSE2__)\n} or die "btScalar.h: SIMD switch not found\n"' "$scalar" || return
  perl -0pi -e '
    s{#if 0\n(\s*vd = _mm_sqrt_ss\(vd\);)}{#if 1\n$1} or die "btVector3.h: exact normalize not found\n"' "$vector" || return
  echo "$dest/src"
}
