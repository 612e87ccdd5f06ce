#!/bin/sh
# Makes the game's six music tracks from plain synthesis with sox and writes
# them as Ogg Vorbis to content/Resources/Audio/Music/<song>.ogg, one per song
# of the screenplay generator: disturbing, funny, neutral, romantic, sad and
# solemn (the name is what playlists name). Run from anywhere:
#   tools/make_music.sh
#
# Each piece is a few bars of notes written below as "NOTE:BEATS" words
# (NOTE is a name such as C4 or Eb3, several joined by "+" for a chord, r for
# a rest, x for a hit of the unpitched brush). Every piece loops without a seam: it is rendered twice in a
# row, the room reverb runs over both, and the second copy is kept, so its
# start already carries the tail of its own end.
#
# Output: mono, 16 bit, 44.1 kHz, all pieces at the same loudness (RMS -19 dB)
# with peaks below -1 dBFS, so music under effects does not clip; Vorbis
# quality 0. sox runs with -R (repeatable).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/content/Resources/Audio/Music"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$out" "$work/notes"

command -v sox >/dev/null 2>&1 || { echo "make_music: sox is not installed" >&2; exit 1; }

SOX="sox -R -V1"
FMT="-b 16 -r 44100 -c 1"
quality=0  # Vorbis quality

# calc EXPRESSION: floating-point arithmetic.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# freq NAME: C4 -> 261.625565 (A4 = 440 Hz; sharps # and flats b).
freq() {
  echo "$1" | awk '{
    split("C C# D D# E F F# G G# A A# B", sharp, " ")
    split("C Db D Eb E F Gb G Ab A Bb B", flat, " ")
    n = $0; o = substr(n, length(n)); p = substr(n, 1, length(n) - 1)
    for (i = 1; i <= 12; i++) if (sharp[i] == p || flat[i] == p) k = i - 1
    printf "%.6f", 440 * 2 ^ (((o - 4) * 12 + k - 9) / 12)
  }'
}

# tone INSTRUMENT FREQ SECONDS OUT: one note of an instrument.
tone() {
  t_i=$1 t_f=$2 t_d=$3 t_o=$4
  case $t_i in
    piano)  # a soft plucked string with a round sine body
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" pluck "$t_f" fade q 0.004 "$t_d" "$(calc "$t_d * 0.6")" gain -12
      $SOX -n $FMT "$t_o.b.wav" synth "$t_d" sine "$t_f" fade l 0.006 "$t_d" "$(calc "$t_d - 0.006")" gain -16
      $SOX -n $FMT "$t_o.c.wav" synth "$t_d" sine "$(calc "$t_f * 2")" fade l 0.004 "$t_d" "$(calc "$t_d - 0.004")" gain -26
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" -v 1 "$t_o.c.wav" $FMT "$t_o" ;;
    marimba)  # a wooden bar: a quick decay with a faint high partial
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" sine "$t_f" fade l 0.002 "$t_d" "$(calc "$t_d - 0.002")" gain -12
      $SOX -n $FMT "$t_o.b.wav" synth "$t_d" sine "$(calc "$t_f * 4")" fade l 0.001 0.08 0.079 pad 0 "$(calc "$t_d - 0.08")" gain -26
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" $FMT "$t_o" ;;
    bass)
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" sine "$t_f" fade q 0.01 "$t_d" "$(calc "$t_d * 0.3")" gain -10
      $SOX -n $FMT "$t_o.b.wav" synth "$t_d" triangle "$t_f" lowpass 500 fade q 0.01 "$t_d" "$(calc "$t_d * 0.3")" gain -18
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" $FMT "$t_o" ;;
    pad)  # two slightly detuned saws, darkened, swelling in and out
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" sawtooth "$t_f" gain -20
      $SOX -n $FMT "$t_o.b.wav" synth "$t_d" sawtooth "$(calc "$t_f * 1.005")" gain -20
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" $FMT "$t_o.c.wav"
      $SOX "$t_o.c.wav" $FMT "$t_o" lowpass 900 lowpass 1400 fade h "$(calc "$t_d * 0.25")" "$t_d" "$(calc "$t_d * 0.3")" ;;
    glass)  # a soft sine voice for slow tunes
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" sine "$t_f" fade h 0.05 "$t_d" "$(calc "$t_d * 0.5")" gain -12
      $SOX -n $FMT "$t_o.b.wav" synth "$t_d" triangle "$(calc "$t_f * 2")" lowpass 3000 fade h 0.03 "$t_d" "$(calc "$t_d * 0.6")" gain -26
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" $FMT "$t_o" tremolo 5 8 ;;
    organ)  # stacked partials with a slow breath, for the hymn
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" sine "$t_f" gain -14
      $SOX -n $FMT "$t_o.b.wav" synth "$t_d" sine "$(calc "$t_f * 2")" gain -20
      $SOX -n $FMT "$t_o.c.wav" synth "$t_d" square "$t_f" lowpass 1200 gain -28
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" -v 1 "$t_o.c.wav" $FMT "$t_o" fade h 0.12 "$t_d" 0.18 ;;
    brass)
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" sawtooth "$t_f" lowpass 1100 gain -18
      $SOX -n $FMT "$t_o.b.wav" synth "$t_d" sine "$t_f" gain -16
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" $FMT "$t_o" fade h 0.08 "$t_d" "$(calc "$t_d * 0.35")" ;;
    timpani)  # a low drum that falls a little in pitch
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" sine "$t_f:$(calc "$t_f * 0.85")" fade l 0.003 "$t_d" "$(calc "$t_d - 0.003")" gain -8
      $SOX -n $FMT "$t_o.b.wav" synth 0.06 brownnoise lowpass 300 fade l 0.001 0.06 0.059 pad 0 "$(calc "$t_d - 0.06")" gain -10
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" $FMT "$t_o" ;;
    pulse)  # a dull heartbeat thump
      $SOX -n $FMT "$t_o.a.wav" synth "$t_d" sine "$t_f:$(calc "$t_f * 0.7")" fade l 0.004 "$t_d" "$(calc "$t_d - 0.004")" gain -8
      $SOX -n $FMT "$t_o.b.wav" synth "$t_d" square "$t_f" lowpass 260 fade l 0.004 "$t_d" "$(calc "$t_d - 0.004")" gain -20
      $SOX -m -v 1 "$t_o.a.wav" -v 1 "$t_o.b.wav" $FMT "$t_o" ;;
    sting)  # a thin, cold high voice
      $SOX -n $FMT "$t_o" synth "$t_d" sine "$t_f" fade h "$(calc "$t_d * 0.4")" "$t_d" "$(calc "$t_d * 0.5")" tremolo 7 30 gain -18 ;;
    tick)  # a light brush on the off-beat
      $SOX -n $FMT "$t_o.a.wav" synth 0.04 whitenoise highpass 6000 fade q 0.001 0.04 0.035 gain -24
      $SOX "$t_o.a.wav" $FMT "$t_o" pad 0 "$(calc "$t_d - 0.04")" ;;
    *) echo "make_music: unknown instrument $t_i" >&2; exit 1 ;;
  esac
  rm -f "$t_o".?.wav
}

# note INSTRUMENT WORD SECONDS OUT: a note, a chord or a rest; notes are
# cached, since tunes repeat them.
note() {
  n_i=$1 n_w=$2 n_d=$3 n_o=$4
  n_key="$work/notes/$n_i-$(echo "$n_w" | tr '+#' '_s')-$n_d.wav"
  if [ ! -f "$n_key" ]; then
    if [ "$n_w" = r ]; then
      $SOX -n $FMT "$n_key" trim 0 "$n_d"
    else
      n_parts=""
      n_n=0
      for n_name in $(echo "$n_w" | tr '+' ' '); do
        n_n=$((n_n + 1))
        tone "$n_i" "$(freq "$n_name")" "$n_d" "$n_key.$n_n.wav"
        n_parts="$n_parts -v 1 $n_key.$n_n.wav"
      done
      if [ "$n_n" -eq 1 ]; then mv "$n_key.1.wav" "$n_key"; else $SOX -m $n_parts $FMT "$n_key"; rm -f "$n_key".*.wav; fi
    fi
  fi
  cp "$n_key" "$n_o"
}

# layer PIECE NAME INSTRUMENT BPM WORDS...: one voice of a piece, the notes
# one after the other, into $work/PIECE.NAME.wav.
layer() {
  l_piece=$1 l_name=$2 l_inst=$3 l_bpm=$4
  shift 4
  l_files=""
  l_k=0
  for l_word in "$@"; do
    l_k=$((l_k + 1))
    l_beats=${l_word##*:}
    l_d=$(calc "$l_beats * 60 / $l_bpm")
    l_f=$(printf '%s/%s.%s.%04d.wav' "$work" "$l_piece" "$l_name" "$l_k")
    note "$l_inst" "${l_word%:*}" "$l_d" "$l_f"
    l_files="$l_files $l_f"
  done
  $SOX $l_files $FMT "$work/$l_piece.$l_name.wav"
  rm -f $l_files
}

# legato PIECE NAME INSTRUMENT BPM WORDS...: like layer, but each note rings
# on for $overlap seconds into the next one (pads, organ, slow tunes), and
# what rings past the end is laid over the start, so the voice loops.
overlap=0.6
legato() {
  g_piece=$1 g_name=$2 g_inst=$3 g_bpm=$4
  shift 4
  g_total=0
  for g_word in "$@"; do g_total=$(calc "$g_total + ${g_word##*:} * 60 / $g_bpm"); done
  g_base="$work/$g_piece.$g_name"
  $SOX -n $FMT "$g_base.silence.wav" trim 0 "$(calc "$g_total + $overlap")"
  g_inputs="-v 1 $g_base.silence.wav"
  g_at=0
  g_k=0
  for g_word in "$@"; do
    g_k=$((g_k + 1))
    g_d=$(calc "${g_word##*:} * 60 / $g_bpm")
    if [ "${g_word%:*}" != r ]; then
      g_f=$(printf '%s.%04d.wav' "$g_base" "$g_k")
      note "$g_inst" "${g_word%:*}" "$(calc "$g_d + $overlap")" "$g_f.raw.wav"
      $SOX "$g_f.raw.wav" $FMT "$g_f" pad "$g_at"
      rm -f "$g_f.raw.wav"
      g_inputs="$g_inputs -v 1 $g_f"
    fi
    g_at=$(calc "$g_at + $g_d")
  done
  $SOX -m $g_inputs $FMT "$g_base.long.wav"
  $SOX "$g_base.long.wav" $FMT "$g_base.body.wav" trim 0 "$g_total"
  $SOX "$g_base.long.wav" $FMT "$g_base.tail.wav" trim "$g_total"
  $SOX -m -v 1 "$g_base.body.wav" -v 1 "$g_base.tail.wav" $FMT "$g_base.wav"
  rm -f "$g_base".[0-9]*.wav "$g_base".silence.wav "$g_base".long.wav "$g_base".body.wav "$g_base".tail.wav
}

# finish PIECE SECONDS REVERB LAYER=VOLUME...: mixes the layers, makes the
# seamless loop of exactly SECONDS, levels and encodes it.
finish() {
  f_piece=$1 f_length=$2 f_room=$3
  shift 3
  f_inputs=""
  for f_spec in "$@"; do
    f_inputs="$f_inputs -v ${f_spec#*=} $work/$f_piece.${f_spec%=*}.wav"
  done
  $SOX -m $f_inputs $FMT "$work/$f_piece.mix.wav" trim 0 "$f_length" pad 0 "$(calc "$f_length")" trim 0 "$f_length"
  $SOX "$work/$f_piece.mix.wav" "$work/$f_piece.mix.wav" $FMT "$work/$f_piece.twice.wav"
  $SOX "$work/$f_piece.twice.wav" $FMT "$work/$f_piece.loop.wav" reverb $f_room trim "$f_length" "$f_length" gain -n -3
  # The same loudness for every piece (RMS -19 dB), a limiter keeping the
  # quiet ones from clipping.
  f_rms=$(sox "$work/$f_piece.loop.wav" -n stats 2>&1 | awk '/RMS lev dB/ { print $4 }')
  f_gain=$(calc "-19 - ($f_rms)")
  case $f_gain in -*) f_limit="" ;; *) f_limit="-l" ;; esac
  $SOX "$work/$f_piece.loop.wav" --comment "" -C "$quality" "$out/$f_piece.ogg" gain $f_limit "$f_gain"
}

# neutral: gentle piano arpeggios over a soft pad, C major, 96 bpm, 8 bars.
B=96
layer neutral arp piano $B \
  C4:.5 G4:.5 E5:.5 G4:.5 C5:.5 G4:.5 E5:.5 G4:.5 \
  B3:.5 G4:.5 D5:.5 G4:.5 B4:.5 G4:.5 D5:.5 G4:.5 \
  A3:.5 E4:.5 C5:.5 E4:.5 A4:.5 E4:.5 C5:.5 E4:.5 \
  F3:.5 C4:.5 A4:.5 C4:.5 F4:.5 C4:.5 A4:.5 C4:.5 \
  C4:.5 G4:.5 E5:.5 G4:.5 C5:.5 G4:.5 E5:.5 G4:.5 \
  G3:.5 D4:.5 B4:.5 D4:.5 G4:.5 D4:.5 B4:.5 D4:.5 \
  F3:.5 C4:.5 A4:.5 C4:.5 F4:.5 C4:.5 A4:.5 C4:.5 \
  G3:.5 D4:.5 B4:.5 D4:.5 F4:.5 D4:.5 B4:.5 D4:.5
legato neutral tune glass $B \
  E5:2 D5:1 C5:1 D5:3 r:1 C5:2 B4:1 A4:1 A4:3 r:1 \
  G4:1 C5:1 E5:2 D5:3 r:1 C5:2 D5:1 B4:1 G4:3 r:1
legato neutral pad pad $B \
  C4+E4+G4:4 B3+D4+G4:4 A3+C4+E4:4 A3+C4+F4:4 C4+E4+G4:4 B3+D4+G4:4 A3+C4+F4:4 B3+D4+G4:4
finish neutral 20 "35 60 60" arp=1.0 tune=0.45 pad=0.55

# funny: a bouncy marimba tune with an oom-pah bass, F major, 120 bpm, 8 bars.
B=120
layer funny tune marimba $B \
  F4:.5 A4:.5 C5:.5 A4:.5 Bb4:.5 D5:.5 C5:1 \
  A4:.5 C5:.5 F5:.5 C5:.5 D5:.5 C5:.5 A4:1 \
  G4:.5 Bb4:.5 D5:.5 Bb4:.5 C5:.5 E5:.5 G5:1 \
  E5:.5 D5:.5 C5:.5 Bb4:.5 A4:.5 G4:.5 F4:1 \
  F4:.5 A4:.5 C5:.5 A4:.5 Bb4:.5 D5:.5 C5:1 \
  F5:.5 E5:.5 D5:.5 C5:.5 D5:.5 C5:.5 A4:1 \
  Bb4:.5 A4:.5 G4:.5 A4:.5 Bb4:.5 C5:.5 D5:.5 E5:.5 \
  F5:.5 C5:.5 A4:.5 C5:.5 F4:1 r:1
layer funny bass bass $B \
  F2:1 r:1 C3:1 r:1  F2:1 r:1 C3:1 r:1  Bb2:1 r:1 F2:1 r:1  C3:1 r:1 G2:1 r:1 \
  F2:1 r:1 C3:1 r:1  D3:1 r:1 A2:1 r:1  Bb2:1 r:1 C3:1 r:1  F2:1 r:1 C3:1 r:1
layer funny chords marimba $B \
  r:1 A3+C4+F4:.5 r:1.5 A3+C4+F4:.5 r:.5 \
  r:1 A3+C4+F4:.5 r:1.5 A3+C4+F4:.5 r:.5 \
  r:1 Bb3+D4+F4:.5 r:1.5 Bb3+D4+F4:.5 r:.5 \
  r:1 Bb3+C4+E4:.5 r:1.5 Bb3+C4+E4:.5 r:.5 \
  r:1 A3+C4+F4:.5 r:1.5 A3+C4+F4:.5 r:.5 \
  r:1 A3+D4+F4:.5 r:1.5 A3+D4+F4:.5 r:.5 \
  r:1 Bb3+D4+G4:.5 r:1.5 Bb3+C4+E4:.5 r:.5 \
  r:1 A3+C4+F4:.5 r:1.5 A3+C4+F4:.5 r:.5
layer funny ticks tick $B \
  r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 \
  r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 \
  r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 \
  r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5 r:.5 x:.5
finish funny 16 "15 50 30" tune=1.0 bass=0.9 chords=0.5 ticks=0.6

# romantic: a warm pad under a slow sine tune, Eb major, 72 bpm, 6 bars.
B=72
legato romantic pad pad $B \
  Eb3+G3+Bb3:4 C3+Eb3+G3:4 Ab2+C3+Eb3:4 Bb2+D3+F3:4 Eb3+G3+Bb3:4 Ab2+C3+Eb3:2 Bb2+D3+F3:2
legato romantic tune glass $B \
  G4:1.5 Ab4:.5 Bb4:2 G4:1 Eb5:2 D5:1 C5:3 Bb4:1 \
  Ab4:1 C5:1 Bb4:2 G4:1.5 F4:.5 Eb4:2 r:2 G4:1 F4:1
layer romantic arp piano $B \
  Eb3:1 Bb3:1 G4:1 Bb3:1 C3:1 G3:1 Eb4:1 G3:1 Ab2:1 Eb3:1 C4:1 Eb3:1 \
  Bb2:1 F3:1 D4:1 F3:1 Eb3:1 Bb3:1 G4:1 Bb3:1 Ab2:1 Eb3:1 Bb2:1 F3:1
layer romantic bass bass $B Eb2:4 C2:4 Ab1:4 Bb1:4 Eb2:4 Ab1:2 Bb1:2
finish romantic 20 "55 40 80" pad=0.7 tune=0.8 arp=0.55 bass=0.6

# sad: sparse piano over a dim pad, A minor, 70 bpm, 6 bars.
B=70
layer sad piano piano $B \
  A3:1 E4:1 C5:2 F3:1 C4:1 A4:2 C4:1 G4:1 E5:2 G3:1 D4:1 B4:2 \
  A3:1 E4:1 C5:1 B4:1 E3:1 B3:1 G#4:2
legato sad tune glass $B \
  E5:3 D5:1 C5:4 E5:2 D5:1 C5:1 B4:4 A4:2 B4:1 C5:1 B4:2 G#4:2
legato sad pad pad $B \
  A3+C4+E4:4 F3+A3+C4:4 C4+E4+G4:4 G3+B3+D4:4 A3+C4+E4:4 E3+G#3+B3:4
layer sad bass bass $B A2:4 F2:4 C3:4 G2:4 A2:4 E2:4
finish sad 20.571429 "60 50 90" piano=1.0 tune=0.55 pad=0.6 bass=0.5

# disturbing: a tense low pulse under a dissonant, trembling drone, with
# cold high stings, D minor, 100 bpm, 8 bars.
B=100
layer disturbing pulse pulse $B \
  D2:.5 r:.25 D2:.25 r:1 D2:.5 r:.25 D2:.25 r:1 \
  D2:.5 r:.25 D2:.25 r:1 D2:.5 r:.25 D2:.25 r:1 \
  D2:.5 r:.25 D2:.25 r:1 D2:.5 r:.25 D2:.25 r:1 \
  Eb2:.5 r:.25 Eb2:.25 r:1 Eb2:.5 r:.25 Eb2:.25 r:1 \
  D2:.5 r:.25 D2:.25 r:1 D2:.5 r:.25 D2:.25 r:1 \
  D2:.5 r:.25 D2:.25 r:1 D2:.5 r:.25 D2:.25 r:1 \
  C2:.5 r:.25 C2:.25 r:1 C2:.5 r:.25 C2:.25 r:1 \
  Db2:.5 r:.25 Db2:.25 r:1 Db2:.5 r:.25 Db2:.25 r:1
legato disturbing drone pad $B \
  D3+A3+Eb4:8 D3+Ab3+Eb4:8 D3+A3+Eb4:8 C3+G3+Db4:4 Db3+Ab3+D4:4
legato disturbing stings sting $B \
  r:6 Bb5:2 r:6 A5:2 r:6 Eb6:2 r:4 D6:2 Db6:2
layer disturbing ticks tick $B \
  x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 \
  x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 \
  x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 \
  x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5 x:.5
finish disturbing 19.2 "50 70 70" pulse=1.0 drone=0.8 stings=0.7 ticks=0.35

# solemn: an organ hymn with a brass line and timpani, C major, 60 bpm, 5 bars.
B=60
legato solemn organ organ $B \
  C3+G3+E4:2 F3+A3+C4:2 C3+G3+E4:2 G2+D3+B3:2 \
  A2+E3+C4:2 F2+C3+A3:2 D3+F3+A3:2 G2+D3+B3:2 C3+G3+E4:4
legato solemn brass brass $B \
  G4:2 A4:2 G4:1 E4:1 D4:2 E4:1 G4:1 A4:2 F4:2 D4:2 E4:4
layer solemn timpani timpani $B \
  C2:1 r:1 F2:1 r:1 C2:1 r:1 G1:.5 G1:.5 r:1 \
  A1:1 r:1 F1:1 r:1 D2:1 r:1 G1:.5 G1:.5 G1:1 C2:2 r:2
finish solemn 20 "60 40 100" organ=1.0 brass=0.6 timpani=0.9

for f in "$out"/*.ogg; do
  printf '%-16s %6.2fs %4s KB\n' "$(basename "$f")" "$(soxi -D "$f")" "$(($(wc -c <"$f") / 1024))"
done
