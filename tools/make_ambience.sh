#!/bin/sh
# Makes the game's ambient loops (the places' sounds that play while a scene
# object is on screen, and the menu's breeze) from plain synthesis with sox,
# as Ogg Vorbis in content/Resources/Audio/Ambience/<name>.ogg. Run from
# anywhere:
#   tools/make_ambience.sh
# The output is repeatable (-R), so running it again changes no file.
#
# Loops are quiet (they sit under the music) and begin and end in a few
# milliseconds of silence, so the wrap is not heard as a click.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/content/Resources/Audio/Ambience"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out"

command -v sox >/dev/null 2>&1 || { echo "make_ambience: sox is not installed" >&2; exit 1; }

render() {
  name=$1
  shift
  sox -R -n -b 16 -r 44100 -c 1 "$work/$name.wav" "$@"
}
mix() {
  target=$1
  shift
  sox -R -m "$@" -b 16 "$work/$target.wav"
}
join() {
  target=$1
  shift
  sox -R "$@" -b 16 "$work/$target.wav"
}
# finish NAME SECONDS: level, the loop's edges and encoding
finish() {
  sox -R "$work/$1.wav" -b 16 -r 44100 -c 1 "$work/$1.final.wav" trim 0 "$2" fade t 0.01 "$2" 0.01 gain -12
  sox -R "$work/$1.final.wav" --comment "" -C 2 "$out/$1.ogg"
}

# menu_breeze: soft wind swelling twice in the loop.
render breeze_air synth 8 pinknoise lowpass 900 highpass 120 tremolo 0.25 70
render breeze_high synth 8 pinknoise band 2400 1600 tremolo 0.125 90 gain -14
mix menu_breeze "$work/breeze_air.wav" "$work/breeze_high.wav"
finish menu_breeze 8

# forest_birds: leaves in the wind and a few short chirps.
render leaves synth 8 brownnoise lowpass 1400 tremolo 0.375 60 gain -4
render chirp_a synth 0.12 sine 3300:4200 fade q 0.005 0.12 0.06 gain -8
render chirp_b synth 0.09 sine 4400:3600 fade q 0.005 0.09 0.05 gain -10
render rest_a synth 1.3 sine 0 gain -100
render rest_b synth 2.1 sine 0 gain -100
join birds "$work/rest_a.wav" "$work/chirp_a.wav" "$work/chirp_b.wav" "$work/rest_b.wav" "$work/chirp_b.wav" \
  "$work/rest_a.wav" "$work/chirp_a.wav" "$work/chirp_a.wav" "$work/rest_b.wav"
sox -R "$work/birds.wav" "$work/birds_long.wav" pad 0 8
mix forest_birds "$work/leaves.wav" "$work/birds_long.wav"
finish forest_birds 8

# lake_water: low lapping water, slow waves.
render water_low synth 8 brownnoise lowpass 500 tremolo 0.5 80
render water_hiss synth 8 pinknoise band 1800 900 tremolo 0.25 85 gain -16
mix lake_water "$work/water_low.wav" "$work/water_hiss.wav"
finish lake_water 8

for f in "$out"/*.ogg; do
  printf '%-20s %ss\n' "$(basename "$f")" "$(soxi -D "$f")"
done
