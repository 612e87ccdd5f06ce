#!/bin/sh
# Makes the game's short sound effects from plain synthesis with sox and
# writes them as Ogg Vorbis to content/Resources/Audio/Sfx/<name>.ogg (the
# name is what the effect player plays). Run from anywhere:
#   tools/make_sounds.sh
# The output is repeatable (-R), so running it again changes no file.
#
# Every sound is rendered at 16 bit / 44.1 kHz and ends with "gain -6":
# sox's full-scale defaults clip once several effects play at the same time.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/content/Resources/Audio/Sfx"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out"

command -v sox >/dev/null 2>&1 || { echo "make_sounds: sox is not installed" >&2; exit 1; }

# render NAME EFFECTS...: one mono layer into $work/NAME.wav
render() {
  name=$1
  shift
  sox -R -n -b 16 -r 44100 -c 1 "$work/$name.wav" "$@"
}

# join OUT LAYERS...: layers one after the other
join() {
  target=$1
  shift
  sox -R "$@" -b 16 "$work/$target.wav"
}

# mix OUT LAYERS...: layers played together
mix() {
  target=$1
  shift
  sox -R -m "$@" -b 16 "$work/$target.wav"
}

# finish NAME: level, fades and encoding of the final effect
finish() {
  sox -R "$work/$1.wav" -b 16 -r 44100 -c 1 "$work/$1.final.wav" gain -6
  sox -R "$work/$1.final.wav" --comment "" -C 4 "$out/$1.ogg"
}

# button_click: a short wooden tap, a falling blip over a touch of noise.
render click_tone synth 0.045 sine 1400:700 fade q 0.002 0.045 0.04
render click_noise synth 0.045 whitenoise gain -14 highpass 2500 fade q 0.001 0.045 0.043
mix button_click "$work/click_tone.wav" "$work/click_noise.wav"
finish button_click

# window_open: a soft rising swell, two notes a fifth apart gliding up.
render open_low synth 0.28 sine 392:523 fade h 0.04 0.28 0.14 gain -3
render open_high synth 0.28 sine 587:784 fade h 0.06 0.28 0.16 gain -9
render open_air synth 0.28 pinknoise band 2000 1200 fade h 0.1 0.28 0.14 gain -18
mix window_open "$work/open_low.wav" "$work/open_high.wav" "$work/open_air.wav"
finish window_open

# window_close: the opening swell turned downwards, a little shorter.
render close_low synth 0.22 sine 523:330 fade h 0.01 0.22 0.16 gain -3
render close_high synth 0.22 sine 784:494 fade h 0.01 0.22 0.18 gain -9
render close_air synth 0.22 pinknoise band 1400 900 fade h 0.02 0.22 0.15 gain -18
mix window_close "$work/close_low.wav" "$work/close_high.wav" "$work/close_air.wav"
finish window_close

# chat_panel_fly: an airy whoosh that swells and passes.
render fly_air synth 0.42 pinknoise band 1800 1400 gain 6 fade h 0.2 0.42 0.2 tremolo 9 30
render fly_tone synth 0.42 sine 220:660 fade h 0.2 0.42 0.2 gain -16
mix chat_panel_fly "$work/fly_air.wav" "$work/fly_tone.wav"
finish chat_panel_fly

# monolog: a round bubble pop for a new message, two quick plucked notes.
render pop_a synth 0.07 pluck A5 fade q 0.002 0.07 0.05
render pop_b synth 0.16 pluck E6 fade q 0.002 0.16 0.14
join monolog "$work/pop_a.wav" "$work/pop_b.wav"
finish monolog

# coin: a bright two-step chime, the second note ringing out.
render coin_a synth 0.07 triangle 988 fade q 0.002 0.07 0.01
render coin_b synth 0.38 triangle 1319 fade q 0.002 0.38 0.34
render coin_sparkle synth 0.45 sine 2637 fade q 0.07 0.45 0.36 gain -16
join coin_steps "$work/coin_a.wav" "$work/coin_b.wav"
mix coin "$work/coin_steps.wav" "$work/coin_sparkle.wav"
finish coin

# clock: a tiny dry tick. Counters play it in every frame they move, so it
# is very short and quiet to stay a ticking, not a buzz.
render tick synth 0.018 sine 3200 fade q 0.0005 0.018 0.016 gain -10
render tick_body synth 0.018 square 1600 gain -22 lowpass 2500 fade q 0.0005 0.018 0.017
mix clock "$work/tick.wav" "$work/tick_body.wav"
finish clock

# key: a small metallic jingle, three high partials struck twice.
render key_a synth 0.1 pluck C7 fade q 0.001 0.1 0.08
render key_b synth 0.1 pluck G7 fade q 0.001 0.1 0.08 gain -4
render key_ring synth 0.3 sine 2093 sine 3136 remix - fade q 0.001 0.3 0.28 gain -14
join key_steps "$work/key_a.wav" "$work/key_b.wav" "$work/key_ring.wav"
mix key "$work/key_steps.wav" "$work/key_ring.wav"
finish key

# beep: a right answer, a clean rising third.
render beep_a synth 0.1 sine 1047 fade q 0.003 0.1 0.02
render beep_b synth 0.22 sine 1319 fade q 0.003 0.22 0.18
join beep "$work/beep_a.wav" "$work/beep_b.wav"
finish beep

# wrong: a low, falling buzz, softened so it does not sting.
render wrong_buzz synth 0.34 sawtooth 233:165 gain -3 lowpass 1100 fade q 0.01 0.34 0.22
render wrong_sub synth 0.34 sine 117:82 fade q 0.01 0.34 0.22 gain -6
mix wrong "$work/wrong_buzz.wav" "$work/wrong_sub.wav"
finish wrong

for f in "$out"/*.ogg; do
  printf '%-20s %ss\n' "$(basename "$f")" "$(soxi -D "$f")"
done
