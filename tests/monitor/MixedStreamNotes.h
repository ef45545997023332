// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The traffic view's lines for MonitorNotesTest's mixed stream, as the monitor has always
// shown them: with flow control at 9600 baud, and without at 19200 baud.

inline constexpr std::string_view MixedStreamWithFlowControl =
    R"notes(    0.010 s  \00J32H10N  memory 0 <- 10 (start of phrase 0)
    0.021 s  \01J32H13N  memory 1 <- 13 (start of phrase 1)
    0.031 s  \02J32H16N  memory 2 <- 16 (start of phrase 2)
    0.042 s  \03J32H19N  memory 3 <- 19 (start of phrase 3)
    0.052 s  \04J32HFFN  memory 4 <- FF (phrase 4 empty)
    0.062 s  \05J32HFFN  memory 5 <- FF (phrase 5 empty)
    0.073 s  \06J32HFFN  memory 6 <- FF (phrase 6 empty)
    0.083 s  \07J32HFFN  memory 7 <- FF (phrase 7 empty)
    0.094 s  \08J32HFFN  memory 8 <- FF (phrase 8 empty)
    0.104 s  \09J32HFFN  memory 9 <- FF (phrase 9 empty)
    0.116 s  \010J32HFFN  memory 10 <- FF (phrase 10 empty)
    0.127 s  \011J32HFFN  memory 11 <- FF (phrase 11 empty)
    0.138 s  \012J32HFFN  memory 12 <- FF (phrase 12 empty)
    0.150 s  \013J32HFFN  memory 13 <- FF (phrase 13 empty)
    0.161 s  \014J32HFFN  memory 14 <- FF (phrase 14 empty)
    0.173 s  \015J32HFFN  memory 15 <- FF (phrase 15 empty)
    0.184 s  \016J32H80N  memory 16 <- 80 (phrase codes)
    0.196 s  \017J32H83N  memory 17 <- 83 (phrase codes)
    0.207 s  \018J32HFFN  memory 18 <- FF (phrase codes)
    0.219 s  \019J32H1DN  memory 19 <- 1D (phrase codes)
    0.230 s  \020J32H01N  memory 20 <- 01 (phrase codes)
    0.242 s  \021J32HFFN  memory 21 <- FF (phrase codes)
    0.253 s  \022J32H1CN  memory 22 <- 1C (phrase codes)
    0.264 s  \023J32H02N  memory 23 <- 02 (phrase codes)
    0.276 s  \024J32HFFN  memory 24 <- FF (phrase codes)
    0.287 s  \025J32H1EN  memory 25 <- 1E (phrase codes)
    0.299 s  \026J32H03N  memory 26 <- 03 (phrase codes)
    0.310 s  \027J32H1DN  memory 27 <- 1D (phrase codes)
    0.322 s  \028J32H00N  memory 28 <- 00 (phrase codes)
    0.333 s  \029J32HC8N  memory 29 <- C8 (phrase codes)
    0.345 s  \030J32HFFN  memory 30 <- FF (phrase codes)
    0.349 s  \0VX  end of write (V)
    0.353 s  \0RX  stop: buffer emptied, playing stopped
    0.365 s  \0240J32HD0N  memory 240 <- D0 (Input #0 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.378 s  \0241J32HD0N  memory 241 <- D0 (Input #0 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.390 s  \0242J32HD0N  memory 242 <- D0 (Input #1 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.403 s  \0243J32H25N  memory 243 <- 25 (Input #1 - Goes Low: phrase 5, play, clear, call, restart)
    0.415 s  \0244J32HD0N  memory 244 <- D0 (Input #2 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.428 s  \0245J32HD0N  memory 245 <- D0 (Input #2 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.440 s  \0246J32HD0N  memory 246 <- D0 (Input #3 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.453 s  \0247J32HD0N  memory 247 <- D0 (Input #3 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.465 s  \0248J32HD0N  memory 248 <- D0 (Input #4 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.478 s  \0249J32HD0N  memory 249 <- D0 (Input #4 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.490 s  \0250J32HD0N  memory 250 <- D0 (Input #5 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.503 s  \0251J32HD0N  memory 251 <- D0 (Input #5 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.515 s  \0252J32HD0N  memory 252 <- D0 (Input #6 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.528 s  \0253J32HD0N  memory 253 <- D0 (Input #6 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.540 s  \0254J32HD0N  memory 254 <- D0 (Input #7 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.553 s  \0255J32HD0N  memory 255 <- D0 (Input #7 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.565 s  \0237J32HF0N  memory 237 <- F0 (Power up & Reset: phrase 0, no play)
    0.578 s  \0238J32HC8N  memory 238 <- C8 (Input #7 style RC Pulse, Input #6 style RC Pulse, Output #0 controlled by Phrase, Output #1 controlled by Phrase, Output #2 controlled by Phrase, Auto Silence on)
    0.590 s  \0239J32H98N  memory 239 <- 98 (Output #0 starts Off, Output #1 starts Off, Output #2 starts Off, SCP Node 1)
    0.599 s  \0W<0><0><0><0><0>  W command
    0.603 s  \0VX  end of write (V)
    0.633 s  \07J 96NX  register 7 <- 96 (Master Volume)
    0.642 s  \03J 12NX  register 3 <- 12 (Oscillator #3 Frequency)
    0.654 s  \015J 400NX  register 15 <- 400 (Oscillator #5 Volume)
    0.663 s  \040J 5NX  register 40 <- 5 (no such register, ignored)
    0.676 s  \0235J32H80N  memory 235 <- 80 (detune &H80 (128))
    0.688 s  \0300J32H42N  memory 300 <- 42 (no such offset, ignored)
    0.691 s  \0  broken command
    0.691 s  81  unknown code 81
    0.692 s  128  IY (128) vowel
    0.692 s    plays IY (128) vowel for 160 ms
    0.696 s  \0VX  end of write (V)
    0.705 s  \0W<1><2><3><4><5>  W command
    0.732 s  \07J 9  broken command
    0.864 s  22 55  PITCH 55
    0.865 s  7  FAST (7) modifier
    0.867 s  26 3  REPEAT 3
    0.868 s  128  IY (128) vowel
    0.868 s    plays IY (128) vowel for 106 ms x 3 (fast, repeat 3)
    0.869 s  8  SLOW (8) modifier
    0.870 s  14  STRESS (14) modifier
    0.871 s  15  RELAX (15) modifier
    0.872 s  18  SOFT (18) modifier
    0.873 s  131  EH (131) vowel
    0.874 s  0  P0 (0) pause
    0.875 s  5  P5 (5) pause
    0.877 s  30 11  DELAY 11
    0.878 s  200  R0 (200) robot sound
    0.880 s  245  D5 (245) touch tone
    0.881 s  100  unknown code 100
    0.882 s  60  unknown code 60
    0.884 s  21 200  SPEED 200
    0.885 s  140  MM (140) resonant or nasal
    0.887 s  20 9  VOLUME 9
    0.889 s  23 4  BEND 4
    0.891 s  24 3  PCTRL 3
    0.893 s  25 1  POUT 1
    0.894 s  31  RESET (31) command
    0.895 s  150  EYRR (150) R sound
    1.188 s    plays EH (131) vowel for 216 ms (slow, stress, relax, soft)
    1.404 s    plays P0 (0) pause for 0 ms
    1.404 s    plays P5 (5) pause for 36 ms
    1.440 s    plays DELAY 11 for 110 ms
    1.550 s    plays R0 (200) robot sound for 250 ms
    1.800 s    plays D5 (245) touch tone for 100 ms
    1.900 s    plays MM (140) resonant or nasal for 65 ms
    1.965 s    plays EYRR (150) R sound for 190 ms
    2.158 s  29 0  PLAY 0
    2.158 s        stored phrase 0: plays IY (128) vowel for 160 ms
    2.160 s  29 3  PLAY 3
    2.162 s  29 1  PLAY 1
    2.164 s  29 2  PLAY 2
    2.166 s  29 20  PLAY 20
    2.168 s  28 17  CALL 17
    2.171 s  28 0  CALL 0
    2.172 s  131  EH (131) vowel
    2.318 s        stored phrase 0: plays EH (131) vowel for 100 ms
    2.418 s        stored phrase 3: plays DELAY 3 for 30 ms
    2.448 s        stored phrase 0: plays IY (128) vowel for 160 ms
    2.608 s        stored phrase 0: plays EH (131) vowel for 100 ms
    2.708 s        stored phrase 3: plays R0 (200) robot sound for 250 ms
    2.958 s  PLAY 1 skipped: stored phrases nested 8 deep
    2.958 s  CALL 2: 256 CALLs without a sound, stored phrase ended
    2.958 s  PLAY 20: no such phrase
    2.958 s  CALL 17: no such phrase
    2.958 s        stored phrase 0: plays IY (128) vowel for 160 ms
    3.118 s        stored phrase 0: plays EH (131) vowel for 100 ms
    3.218 s    plays EH (131) vowel for 100 ms
    3.323 s  16  WAIT (16) wait
    3.324 s  128  IY (128) vowel
    3.326 s  129  IH (129) vowel
    3.350 s  \0RX  stop: buffer emptied, playing stopped
    3.352 s  31  RESET (31) command
    3.353 s  0  P0 (0) pause
    3.353 s    plays P0 (0) pause for 0 ms
    3.354 s  128  IY (128) vowel
    3.354 s    plays IY (128) vowel for 160 ms
    3.358 s  \0RX  stop: buffer emptied, playing stopped
    3.380 s  128  IY (128) vowel
    3.380 s    plays IY (128) vowel for 160 ms
    3.381 s  128  IY (128) vowel
    3.383 s  22 0  PITCH 0
    3.384 s  129  IH (129) vowel
    3.385 s  129  IH (129) vowel
    3.387 s  22 1  PITCH 1
    3.388 s  130  EY (130) vowel
    3.389 s  130  EY (130) vowel
    3.391 s  22 2  PITCH 2
    3.392 s  131  EH (131) vowel
    3.393 s  131  EH (131) vowel
    3.395 s  22 3  PITCH 3
    3.396 s  132  AY (132) vowel
    3.397 s  132  AY (132) vowel
    3.399 s  22 4  PITCH 4
    3.400 s  133  AX (133) vowel
    3.402 s  133  AX (133) vowel
    3.404 s  22 5  PITCH 5
    3.405 s  134  UX (134) vowel
    3.406 s  134  UX (134) vowel
    3.408 s  22 6  PITCH 6
    3.409 s  135  AW (135) vowel
    3.410 s  135  AW (135) vowel
    3.412 s  22 7  PITCH 7
    3.413 s  136  OH (136) vowel
    3.414 s  136  OH (136) vowel
    3.416 s  22 8  PITCH 8
    3.417 s  137  OW (137) vowel
    3.418 s  137  OW (137) vowel
    3.420 s  22 9  PITCH 9
    3.421 s  138  UH (138) vowel
    3.422 s  138  UH (138) vowel
    3.424 s  22 10  PITCH 10
    3.425 s  139  UW (139) vowel
    3.426 s  139  UW (139) vowel
    3.429 s  22 11  PITCH 11
    3.430 s  140  MM (140) resonant or nasal
    3.431 s  140  MM (140) resonant or nasal
    3.433 s  22 12  PITCH 12
    3.434 s  141  NE (141) resonant or nasal
    3.435 s  141  NE (141) resonant or nasal
    3.437 s  22 13  PITCH 13
    3.438 s  142  NO (142) resonant or nasal
    3.439 s  142  NO (142) resonant or nasal
    3.441 s  22 14  PITCH 14
    3.442 s  143  NGE (143) resonant or nasal
    3.443 s  143  NGE (143) resonant or nasal
    3.445 s  22 15  PITCH 15
    3.446 s  144  NGO (144) resonant or nasal
    3.540 s    plays IY (128) vowel for 160 ms
    3.540 s  144  NGO (144) resonant or nasal
    3.700 s    plays IH (129) vowel for 90 ms
    3.701 s  22 16  PITCH 16
    3.702 s  145  LE (145) resonant or nasal
    3.790 s    plays IH (129) vowel for 90 ms
    3.790 s  145  LE (145) resonant or nasal
    3.880 s    plays EY (130) vowel for 170 ms
    3.881 s  22 17  PITCH 17
    3.882 s  146  LO (146) resonant or nasal
    4.050 s    plays EY (130) vowel for 170 ms
    4.050 s  146  LO (146) resonant or nasal
    4.220 s    plays EH (131) vowel for 100 ms
    4.221 s  22 18  PITCH 18
    4.222 s  147  WW (147) resonant or nasal
    4.320 s    plays EH (131) vowel for 100 ms
    4.320 s  147  WW (147) resonant or nasal
    4.420 s    plays AY (132) vowel for 140 ms
    4.422 s  22 19  PITCH 19
    4.423 s  128  IY (128) vowel
    4.560 s    plays AY (132) vowel for 140 ms
    4.560 s  128  IY (128) vowel
    4.700 s    plays AX (133) vowel for 90 ms
    4.702 s  22 20  PITCH 20
    4.703 s  129  IH (129) vowel
    4.790 s    plays AX (133) vowel for 90 ms
    4.790 s  129  IH (129) vowel
    4.880 s    plays UX (134) vowel for 150 ms
    4.881 s  22 21  PITCH 21
    4.882 s  130  EY (130) vowel
    5.030 s    plays UX (134) vowel for 150 ms
    5.031 s  130  EY (130) vowel
    5.180 s    plays AW (135) vowel for 170 ms
    5.182 s  22 22  PITCH 22
    5.183 s  131  EH (131) vowel
    5.350 s    plays AW (135) vowel for 170 ms
    5.350 s  131  EH (131) vowel
    5.520 s    plays OH (136) vowel for 140 ms
    5.521 s  22 23  PITCH 23
    5.522 s  132  AY (132) vowel
    5.660 s    plays OH (136) vowel for 140 ms
    5.660 s  132  AY (132) vowel
    5.800 s    plays OW (137) vowel for 170 ms
    5.801 s  22 24  PITCH 24
    5.802 s  133  AX (133) vowel
    5.970 s    plays OW (137) vowel for 170 ms
    5.970 s  133  AX (133) vowel
    6.140 s    plays UH (138) vowel for 90 ms
    6.141 s  22 25  PITCH 25
    6.142 s  134  UX (134) vowel
    6.230 s    plays UH (138) vowel for 90 ms
    6.230 s  134  UX (134) vowel
    6.320 s    plays UW (139) vowel for 160 ms
    6.322 s  22 26  PITCH 26
    6.323 s  135  AW (135) vowel
    6.480 s    plays UW (139) vowel for 160 ms
    6.480 s  135  AW (135) vowel
    6.640 s    plays MM (140) resonant or nasal for 90 ms
    6.641 s  22 27  PITCH 27
    6.642 s  136  OH (136) vowel
    6.730 s    plays MM (140) resonant or nasal for 90 ms
    6.731 s  136  OH (136) vowel
    6.820 s    plays NE (141) resonant or nasal for 80 ms
    6.821 s  22 28  PITCH 28
    6.822 s  137  OW (137) vowel
    6.900 s    plays NE (141) resonant or nasal for 80 ms
    6.900 s  137  OW (137) vowel
    6.980 s    plays NO (142) resonant or nasal for 80 ms
    6.982 s  22 29  PITCH 29
    6.991 s  \07J 10NX  register 7 <- 10 (Master Volume)
    6.992 s  140  MM (140) resonant or nasal
    7.060 s    plays NO (142) resonant or nasal for 80 ms
    7.061 s  140  MM (140) resonant or nasal
    7.140 s    plays NGE (143) resonant or nasal for 90 ms
    7.140 s  140  MM (140) resonant or nasal
    7.141 s  140  MM (140) resonant or nasal
    7.142 s  140  MM (140) resonant or nasal
    7.230 s    plays NGE (143) resonant or nasal for 90 ms
    7.230 s  140  MM (140) resonant or nasal
    7.320 s    plays NGO (144) resonant or nasal for 90 ms
    7.320 s  140  MM (140) resonant or nasal
    7.321 s  140  MM (140) resonant or nasal
    7.322 s  140  MM (140) resonant or nasal
    7.410 s    plays NGO (144) resonant or nasal for 90 ms
    7.410 s  140  MM (140) resonant or nasal
    7.500 s    plays LE (145) resonant or nasal for 80 ms
    7.500 s  140  MM (140) resonant or nasal
    7.501 s  140  MM (140) resonant or nasal
    7.502 s  140  MM (140) resonant or nasal
    7.580 s    plays LE (145) resonant or nasal for 80 ms
    7.580 s  140  MM (140) resonant or nasal
    7.660 s    plays LO (146) resonant or nasal for 80 ms
    7.660 s  140  MM (140) resonant or nasal
    7.661 s  140  MM (140) resonant or nasal
    7.662 s  140  MM (140) resonant or nasal
    7.740 s    plays LO (146) resonant or nasal for 80 ms
    7.740 s  140  MM (140) resonant or nasal
    7.820 s    plays WW (147) resonant or nasal for 80 ms
    7.821 s  140  MM (140) resonant or nasal
    7.822 s  140  MM (140) resonant or nasal
    7.900 s    plays WW (147) resonant or nasal for 80 ms
    7.980 s    plays IY (128) vowel for 160 ms
    8.140 s    plays IY (128) vowel for 160 ms
    8.300 s    plays IH (129) vowel for 90 ms
    8.390 s    plays IH (129) vowel for 90 ms
    8.480 s    plays EY (130) vowel for 170 ms
    8.650 s    plays EY (130) vowel for 170 ms
    8.820 s    plays EH (131) vowel for 100 ms
    8.920 s    plays EH (131) vowel for 100 ms
    9.020 s    plays AY (132) vowel for 140 ms
    9.160 s    plays AY (132) vowel for 140 ms
    9.300 s    plays AX (133) vowel for 90 ms
    9.390 s    plays AX (133) vowel for 90 ms
    9.480 s    plays UX (134) vowel for 150 ms
    9.630 s    plays UX (134) vowel for 150 ms
    9.780 s    plays AW (135) vowel for 170 ms
    9.950 s    plays AW (135) vowel for 170 ms
   10.120 s    plays OH (136) vowel for 140 ms
   10.260 s    plays OH (136) vowel for 140 ms
   10.400 s    plays OW (137) vowel for 170 ms
   10.570 s    plays OW (137) vowel for 170 ms
   10.740 s    plays MM (140) resonant or nasal for 90 ms
   10.830 s    plays MM (140) resonant or nasal for 90 ms
   10.920 s    plays MM (140) resonant or nasal for 90 ms
   11.010 s    plays MM (140) resonant or nasal for 90 ms
   11.100 s    plays MM (140) resonant or nasal for 90 ms
   11.190 s    plays MM (140) resonant or nasal for 90 ms
   11.280 s    plays MM (140) resonant or nasal for 90 ms
   11.370 s    plays MM (140) resonant or nasal for 90 ms
   11.460 s    plays MM (140) resonant or nasal for 90 ms
   11.550 s    plays MM (140) resonant or nasal for 90 ms
   11.640 s    plays MM (140) resonant or nasal for 90 ms
   11.730 s    plays MM (140) resonant or nasal for 90 ms
   11.820 s    plays MM (140) resonant or nasal for 90 ms
   11.910 s    plays MM (140) resonant or nasal for 90 ms
   12.000 s    plays MM (140) resonant or nasal for 90 ms
   12.090 s    plays MM (140) resonant or nasal for 90 ms
   12.180 s    plays MM (140) resonant or nasal for 90 ms
   12.270 s    plays MM (140) resonant or nasal for 90 ms
   12.360 s    plays MM (140) resonant or nasal for 90 ms
   12.450 s    plays MM (140) resonant or nasal for 90 ms
   12.543 s  170  BE (170) voiced stop
   12.543 s    plays BE (170) voiced stop for 60 ms
   12.544 s  170  BE (170) voiced stop
   12.546 s  170  BE (170) voiced stop
   12.547 s  135  AW (135) vowel
   12.548 s  170  BE (170) voiced stop
   12.549 s  170  BE (170) voiced stop
   12.550 s  170  BE (170) voiced stop
   12.551 s  170  BE (170) voiced stop
   12.552 s  170  BE (170) voiced stop
   12.553 s  170  BE (170) voiced stop
   12.554 s  135  AW (135) vowel
   12.555 s  170  BE (170) voiced stop
   12.556 s  170  BE (170) voiced stop
   12.557 s  170  BE (170) voiced stop
   12.558 s  170  BE (170) voiced stop
   12.559 s  170  BE (170) voiced stop
   12.560 s  170  BE (170) voiced stop
   12.561 s  135  AW (135) vowel
   12.562 s  170  BE (170) voiced stop
   12.563 s  170  BE (170) voiced stop
   12.564 s  170  BE (170) voiced stop
   12.565 s  170  BE (170) voiced stop
   12.566 s  170  BE (170) voiced stop
   12.567 s  170  BE (170) voiced stop
   12.568 s  135  AW (135) vowel
   12.569 s  170  BE (170) voiced stop
   12.571 s  170  BE (170) voiced stop
   12.572 s  170  BE (170) voiced stop
   12.573 s  170  BE (170) voiced stop
   12.574 s  170  BE (170) voiced stop
   12.575 s  170  BE (170) voiced stop
   12.576 s  135  AW (135) vowel
   12.577 s  170  BE (170) voiced stop
   12.578 s  170  BE (170) voiced stop
   12.579 s  170  BE (170) voiced stop
   12.580 s  170  BE (170) voiced stop
   12.581 s  170  BE (170) voiced stop
   12.582 s  170  BE (170) voiced stop
   12.583 s  135  AW (135) vowel
   12.584 s  170  BE (170) voiced stop
   12.585 s  170  BE (170) voiced stop
   12.586 s  170  BE (170) voiced stop
   12.587 s  170  BE (170) voiced stop
   12.588 s  170  BE (170) voiced stop
   12.589 s  170  BE (170) voiced stop
   12.590 s  135  AW (135) vowel
   12.591 s  170  BE (170) voiced stop
   12.592 s  170  BE (170) voiced stop
   12.593 s  170  BE (170) voiced stop
   12.594 s  170  BE (170) voiced stop
   12.596 s  170  BE (170) voiced stop
   12.597 s  170  BE (170) voiced stop
   12.598 s  135  AW (135) vowel
   12.599 s  170  BE (170) voiced stop
   12.600 s  170  BE (170) voiced stop
   12.601 s  170  BE (170) voiced stop
   12.602 s  170  BE (170) voiced stop
   12.603 s  170  BE (170) voiced stop
   12.603 s    plays BE (170) voiced stop for 60 ms
   12.604 s  170  BE (170) voiced stop
   12.605 s  135  AW (135) vowel
   12.606 s  170  BE (170) voiced stop
   12.607 s  170  BE (170) voiced stop
   12.608 s  170  BE (170) voiced stop
   12.609 s  170  BE (170) voiced stop
   12.610 s  170  BE (170) voiced stop
   12.611 s  170  BE (170) voiced stop
   12.663 s    plays BE (170) voiced stop for 60 ms
   12.664 s  135  AW (135) vowel
   12.723 s    plays AW (135) vowel for 170 ms
   12.724 s  170  BE (170) voiced stop
   12.893 s    plays BE (170) voiced stop for 60 ms
   12.894 s  170  BE (170) voiced stop
   12.953 s    plays BE (170) voiced stop for 60 ms
   12.954 s  170  BE (170) voiced stop
   13.013 s    plays BE (170) voiced stop for 60 ms
   13.014 s  170  BE (170) voiced stop
   13.073 s    plays BE (170) voiced stop for 60 ms
   13.074 s  170  BE (170) voiced stop
   13.133 s    plays BE (170) voiced stop for 60 ms
   13.134 s  170  BE (170) voiced stop
   13.193 s    plays BE (170) voiced stop for 60 ms
   13.194 s  135  AW (135) vowel
   13.253 s    plays AW (135) vowel for 170 ms
   13.254 s  170  BE (170) voiced stop
   13.423 s    plays BE (170) voiced stop for 60 ms
   13.424 s  170  BE (170) voiced stop
   13.483 s    plays BE (170) voiced stop for 60 ms
   13.483 s  170  BE (170) voiced stop
   13.543 s    plays BE (170) voiced stop for 60 ms
   13.544 s  170  BE (170) voiced stop
   13.603 s    plays BE (170) voiced stop for 60 ms
   13.604 s  170  BE (170) voiced stop
   13.663 s    plays BE (170) voiced stop for 60 ms
   13.664 s  170  BE (170) voiced stop
   13.723 s    plays BE (170) voiced stop for 60 ms
   13.724 s  135  AW (135) vowel
   13.783 s    plays AW (135) vowel for 170 ms
   13.784 s  170  BE (170) voiced stop
   13.953 s    plays BE (170) voiced stop for 60 ms
   13.954 s  170  BE (170) voiced stop
   14.013 s    plays BE (170) voiced stop for 60 ms
   14.014 s  170  BE (170) voiced stop
   14.073 s    plays BE (170) voiced stop for 60 ms
   14.074 s  170  BE (170) voiced stop
   14.133 s    plays BE (170) voiced stop for 60 ms
   14.134 s  170  BE (170) voiced stop
   14.193 s    plays BE (170) voiced stop for 60 ms
   14.194 s  170  BE (170) voiced stop
   14.253 s    plays BE (170) voiced stop for 60 ms
   14.254 s  135  AW (135) vowel
   14.313 s    plays AW (135) vowel for 170 ms
   14.314 s  170  BE (170) voiced stop
   14.483 s    plays BE (170) voiced stop for 60 ms
   14.484 s  170  BE (170) voiced stop
   14.543 s    plays BE (170) voiced stop for 60 ms
   14.544 s  170  BE (170) voiced stop
   14.603 s    plays BE (170) voiced stop for 60 ms
   14.604 s  170  BE (170) voiced stop
   14.663 s    plays BE (170) voiced stop for 60 ms
   14.664 s  170  BE (170) voiced stop
   14.723 s    plays BE (170) voiced stop for 60 ms
   14.724 s  170  BE (170) voiced stop
   14.783 s    plays BE (170) voiced stop for 60 ms
   14.784 s  135  AW (135) vowel
   14.843 s    plays AW (135) vowel for 170 ms
   14.844 s  170  BE (170) voiced stop
   15.013 s    plays BE (170) voiced stop for 60 ms
   15.014 s  170  BE (170) voiced stop
   15.073 s    plays BE (170) voiced stop for 60 ms
   15.074 s  170  BE (170) voiced stop
   15.133 s    plays BE (170) voiced stop for 60 ms
   15.133 s  170  BE (170) voiced stop
   15.193 s    plays BE (170) voiced stop for 60 ms
   15.194 s  170  BE (170) voiced stop
   15.253 s    plays BE (170) voiced stop for 60 ms
   15.254 s  170  BE (170) voiced stop
   15.313 s    plays BE (170) voiced stop for 60 ms
   15.314 s  135  AW (135) vowel
   15.373 s    plays AW (135) vowel for 170 ms
   15.374 s  170  BE (170) voiced stop
   15.543 s    plays BE (170) voiced stop for 60 ms
   15.544 s  170  BE (170) voiced stop
   15.603 s    plays BE (170) voiced stop for 60 ms
   15.604 s  170  BE (170) voiced stop
   15.663 s    plays BE (170) voiced stop for 60 ms
   15.664 s  170  BE (170) voiced stop
   15.723 s    plays BE (170) voiced stop for 60 ms
   15.724 s  170  BE (170) voiced stop
   15.783 s    plays BE (170) voiced stop for 60 ms
   15.784 s  170  BE (170) voiced stop
   15.843 s    plays BE (170) voiced stop for 60 ms
   15.844 s  135  AW (135) vowel
   15.903 s    plays AW (135) vowel for 170 ms
   15.904 s  170  BE (170) voiced stop
   16.073 s    plays BE (170) voiced stop for 60 ms
   16.073 s  170  BE (170) voiced stop
   16.133 s    plays BE (170) voiced stop for 60 ms
   16.134 s  170  BE (170) voiced stop
   16.193 s    plays BE (170) voiced stop for 60 ms
   16.194 s  170  BE (170) voiced stop
   16.253 s    plays BE (170) voiced stop for 60 ms
   16.254 s  170  BE (170) voiced stop
   16.313 s    plays BE (170) voiced stop for 60 ms
   16.314 s  170  BE (170) voiced stop
   16.373 s    plays BE (170) voiced stop for 60 ms
   16.374 s  135  AW (135) vowel
   16.433 s    plays AW (135) vowel for 170 ms
   16.434 s  170  BE (170) voiced stop
   16.603 s    plays BE (170) voiced stop for 60 ms
   16.604 s  170  BE (170) voiced stop
   16.663 s    plays BE (170) voiced stop for 60 ms
   16.664 s  170  BE (170) voiced stop
   16.723 s    plays BE (170) voiced stop for 60 ms
   16.724 s  170  BE (170) voiced stop
   16.783 s    plays BE (170) voiced stop for 60 ms
   16.784 s  170  BE (170) voiced stop
   16.843 s    plays BE (170) voiced stop for 60 ms
   16.844 s  170  BE (170) voiced stop
   16.903 s    plays BE (170) voiced stop for 60 ms
   16.904 s  135  AW (135) vowel
   16.963 s    plays AW (135) vowel for 170 ms
   16.964 s  170  BE (170) voiced stop
   17.133 s    plays BE (170) voiced stop for 60 ms
   17.134 s  170  BE (170) voiced stop
   17.193 s    plays BE (170) voiced stop for 60 ms
   17.194 s  170  BE (170) voiced stop
   17.253 s    plays BE (170) voiced stop for 60 ms
   17.254 s  170  BE (170) voiced stop
   17.313 s    plays BE (170) voiced stop for 60 ms
   17.314 s  170  BE (170) voiced stop
   17.373 s    plays BE (170) voiced stop for 60 ms
   17.374 s  170  BE (170) voiced stop
   17.433 s    plays BE (170) voiced stop for 60 ms
   17.434 s  135  AW (135) vowel
   17.493 s    plays AW (135) vowel for 170 ms
   17.494 s  170  BE (170) voiced stop
   17.663 s    plays BE (170) voiced stop for 60 ms
   17.664 s  170  BE (170) voiced stop
   17.723 s    plays BE (170) voiced stop for 60 ms
   17.723 s  170  BE (170) voiced stop
   17.783 s    plays BE (170) voiced stop for 60 ms
   17.784 s  170  BE (170) voiced stop
   17.843 s    plays BE (170) voiced stop for 60 ms
   17.844 s  170  BE (170) voiced stop
   17.903 s    plays BE (170) voiced stop for 60 ms
   17.904 s  170  BE (170) voiced stop
   17.963 s    plays BE (170) voiced stop for 60 ms
   17.964 s  135  AW (135) vowel
   18.023 s    plays AW (135) vowel for 170 ms
   18.024 s  170  BE (170) voiced stop
   18.193 s    plays BE (170) voiced stop for 60 ms
   18.194 s  170  BE (170) voiced stop
   18.253 s    plays BE (170) voiced stop for 60 ms
   18.254 s  170  BE (170) voiced stop
   18.313 s    plays BE (170) voiced stop for 60 ms
   18.314 s  170  BE (170) voiced stop
   18.373 s    plays BE (170) voiced stop for 60 ms
   18.374 s  170  BE (170) voiced stop
   18.433 s    plays BE (170) voiced stop for 60 ms
   18.434 s  170  BE (170) voiced stop
   18.493 s    plays BE (170) voiced stop for 60 ms
   18.494 s  135  AW (135) vowel
   18.553 s    plays AW (135) vowel for 170 ms
   18.554 s  170  BE (170) voiced stop
   18.723 s    plays BE (170) voiced stop for 60 ms
   18.724 s  170  BE (170) voiced stop
   18.783 s    plays BE (170) voiced stop for 60 ms
   18.784 s  170  BE (170) voiced stop
   18.843 s    plays BE (170) voiced stop for 60 ms
   18.844 s  170  BE (170) voiced stop
   18.903 s    plays BE (170) voiced stop for 60 ms
   18.904 s  170  BE (170) voiced stop
   18.963 s    plays BE (170) voiced stop for 60 ms
   18.964 s  170  BE (170) voiced stop
   19.023 s    plays BE (170) voiced stop for 60 ms
   19.083 s    plays AW (135) vowel for 170 ms
   19.253 s    plays BE (170) voiced stop for 60 ms
   19.313 s    plays BE (170) voiced stop for 60 ms
   19.373 s    plays BE (170) voiced stop for 60 ms
   19.433 s    plays BE (170) voiced stop for 60 ms
   19.493 s    plays BE (170) voiced stop for 60 ms
   19.553 s    plays BE (170) voiced stop for 60 ms
   19.613 s    plays AW (135) vowel for 170 ms
   19.783 s    plays BE (170) voiced stop for 60 ms
   19.843 s    plays BE (170) voiced stop for 60 ms
   19.903 s    plays BE (170) voiced stop for 60 ms
   19.963 s    plays BE (170) voiced stop for 60 ms
   20.023 s    plays BE (170) voiced stop for 60 ms
   20.083 s    plays BE (170) voiced stop for 60 ms
   20.143 s    plays AW (135) vowel for 170 ms
   20.313 s    plays BE (170) voiced stop for 60 ms
   20.373 s    plays BE (170) voiced stop for 60 ms
   20.433 s    plays BE (170) voiced stop for 60 ms
   20.493 s    plays BE (170) voiced stop for 60 ms
   20.553 s    plays BE (170) voiced stop for 60 ms
   20.613 s    plays BE (170) voiced stop for 60 ms
   20.673 s    plays AW (135) vowel for 170 ms
   20.843 s    plays BE (170) voiced stop for 60 ms
   20.903 s    plays BE (170) voiced stop for 60 ms
   20.963 s    plays BE (170) voiced stop for 60 ms
   21.023 s    plays BE (170) voiced stop for 60 ms
   21.083 s    plays BE (170) voiced stop for 60 ms
   21.143 s    plays BE (170) voiced stop for 60 ms
   21.203 s    plays AW (135) vowel for 170 ms
   21.373 s    plays BE (170) voiced stop for 60 ms
   21.433 s    plays BE (170) voiced stop for 60 ms
   21.493 s    plays BE (170) voiced stop for 60 ms
   21.553 s    plays BE (170) voiced stop for 60 ms
   21.613 s    plays BE (170) voiced stop for 60 ms
   21.673 s    plays BE (170) voiced stop for 60 ms
   21.733 s    plays AW (135) vowel for 170 ms
   21.903 s    plays BE (170) voiced stop for 60 ms
   21.963 s    plays BE (170) voiced stop for 60 ms
   22.023 s    plays BE (170) voiced stop for 60 ms
   22.083 s    plays BE (170) voiced stop for 60 ms
   22.143 s    plays BE (170) voiced stop for 60 ms
   22.203 s    plays BE (170) voiced stop for 60 ms
   22.263 s    plays AW (135) vowel for 170 ms
   22.433 s    plays BE (170) voiced stop for 60 ms
   22.493 s    plays BE (170) voiced stop for 60 ms
   22.553 s    plays BE (170) voiced stop for 60 ms
   22.613 s    plays BE (170) voiced stop for 60 ms
   22.673 s    plays BE (170) voiced stop for 60 ms
   22.733 s    plays BE (170) voiced stop for 60 ms
   22.793 s    plays AW (135) vowel for 170 ms
   22.963 s    plays BE (170) voiced stop for 60 ms
   23.023 s    plays BE (170) voiced stop for 60 ms
   23.083 s    plays BE (170) voiced stop for 60 ms
   23.143 s    plays BE (170) voiced stop for 60 ms
   23.203 s    plays BE (170) voiced stop for 60 ms
   23.263 s    plays BE (170) voiced stop for 60 ms
   23.323 s    plays AW (135) vowel for 170 ms
   23.493 s    plays BE (170) voiced stop for 60 ms
   23.553 s    plays BE (170) voiced stop for 60 ms
   23.613 s    plays BE (170) voiced stop for 60 ms
   23.673 s    plays BE (170) voiced stop for 60 ms
   23.733 s    plays BE (170) voiced stop for 60 ms
   23.793 s    plays BE (170) voiced stop for 60 ms
)notes";

// Here the codes keep coming while the buffer is full, so the ones that don't fit are lost. They
// get no arrival line and no "plays" line, only a "buffer overrun" line that counts the run and
// names its codes, repeats shortened as in "BE x6". In the last part 51 and 33 of the 150 codes
// are lost, and the one between them fits because a sound ended at 7.107 s. Register 7 is still
// written at 3.076 s, between two overruns. Times follow the baud rate: the first command's 10
// characters at 10 bits each take 5.2 ms at 19200 baud, hence 0.005 s.
inline constexpr std::string_view MixedStreamWithoutFlowControl =
    R"notes(    0.005 s  \00J32H10N  memory 0 <- 10 (start of phrase 0)
    0.010 s  \01J32H13N  memory 1 <- 13 (start of phrase 1)
    0.016 s  \02J32H16N  memory 2 <- 16 (start of phrase 2)
    0.021 s  \03J32H19N  memory 3 <- 19 (start of phrase 3)
    0.026 s  \04J32HFFN  memory 4 <- FF (phrase 4 empty)
    0.031 s  \05J32HFFN  memory 5 <- FF (phrase 5 empty)
    0.036 s  \06J32HFFN  memory 6 <- FF (phrase 6 empty)
    0.042 s  \07J32HFFN  memory 7 <- FF (phrase 7 empty)
    0.047 s  \08J32HFFN  memory 8 <- FF (phrase 8 empty)
    0.052 s  \09J32HFFN  memory 9 <- FF (phrase 9 empty)
    0.058 s  \010J32HFFN  memory 10 <- FF (phrase 10 empty)
    0.063 s  \011J32HFFN  memory 11 <- FF (phrase 11 empty)
    0.069 s  \012J32HFFN  memory 12 <- FF (phrase 12 empty)
    0.075 s  \013J32HFFN  memory 13 <- FF (phrase 13 empty)
    0.081 s  \014J32HFFN  memory 14 <- FF (phrase 14 empty)
    0.086 s  \015J32HFFN  memory 15 <- FF (phrase 15 empty)
    0.092 s  \016J32H80N  memory 16 <- 80 (phrase codes)
    0.098 s  \017J32H83N  memory 17 <- 83 (phrase codes)
    0.103 s  \018J32HFFN  memory 18 <- FF (phrase codes)
    0.109 s  \019J32H1DN  memory 19 <- 1D (phrase codes)
    0.115 s  \020J32H01N  memory 20 <- 01 (phrase codes)
    0.121 s  \021J32HFFN  memory 21 <- FF (phrase codes)
    0.126 s  \022J32H1CN  memory 22 <- 1C (phrase codes)
    0.132 s  \023J32H02N  memory 23 <- 02 (phrase codes)
    0.138 s  \024J32HFFN  memory 24 <- FF (phrase codes)
    0.144 s  \025J32H1EN  memory 25 <- 1E (phrase codes)
    0.149 s  \026J32H03N  memory 26 <- 03 (phrase codes)
    0.155 s  \027J32H1DN  memory 27 <- 1D (phrase codes)
    0.161 s  \028J32H00N  memory 28 <- 00 (phrase codes)
    0.166 s  \029J32HC8N  memory 29 <- C8 (phrase codes)
    0.172 s  \030J32HFFN  memory 30 <- FF (phrase codes)
    0.174 s  \0VX  end of write (V)
    0.176 s  \0RX  stop: buffer emptied, playing stopped
    0.183 s  \0240J32HD0N  memory 240 <- D0 (Input #0 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.189 s  \0241J32HD0N  memory 241 <- D0 (Input #0 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.195 s  \0242J32HD0N  memory 242 <- D0 (Input #1 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.201 s  \0243J32H25N  memory 243 <- 25 (Input #1 - Goes Low: phrase 5, play, clear, call, restart)
    0.207 s  \0244J32HD0N  memory 244 <- D0 (Input #2 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.214 s  \0245J32HD0N  memory 245 <- D0 (Input #2 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.220 s  \0246J32HD0N  memory 246 <- D0 (Input #3 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.226 s  \0247J32HD0N  memory 247 <- D0 (Input #3 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.232 s  \0248J32HD0N  memory 248 <- D0 (Input #4 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.239 s  \0249J32HD0N  memory 249 <- D0 (Input #4 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.245 s  \0250J32HD0N  memory 250 <- D0 (Input #5 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.251 s  \0251J32HD0N  memory 251 <- D0 (Input #5 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.257 s  \0252J32HD0N  memory 252 <- D0 (Input #6 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.264 s  \0253J32HD0N  memory 253 <- D0 (Input #6 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.270 s  \0254J32HD0N  memory 254 <- D0 (Input #7 - Goes High: phrase 0, no play, no clear, no call, no restart)
    0.276 s  \0255J32HD0N  memory 255 <- D0 (Input #7 - Goes Low: phrase 0, no play, no clear, no call, no restart)
    0.282 s  \0237J32HF0N  memory 237 <- F0 (Power up & Reset: phrase 0, no play)
    0.289 s  \0238J32HC8N  memory 238 <- C8 (Input #7 style RC Pulse, Input #6 style RC Pulse, Output #0 controlled by Phrase, Output #1 controlled by Phrase, Output #2 controlled by Phrase, Auto Silence on)
    0.295 s  \0239J32H98N  memory 239 <- 98 (Output #0 starts Off, Output #1 starts Off, Output #2 starts Off, SCP Node 1)
    0.299 s  \0W<0><0><0><0><0>  W command
    0.301 s  \0VX  end of write (V)
    0.316 s  \07J 96NX  register 7 <- 96 (Master Volume)
    0.321 s  \03J 12NX  register 3 <- 12 (Oscillator #3 Frequency)
    0.327 s  \015J 400NX  register 15 <- 400 (Oscillator #5 Volume)
    0.331 s  \040J 5NX  register 40 <- 5 (no such register, ignored)
    0.337 s  \0235J32H80N  memory 235 <- 80 (detune &H80 (128))
    0.344 s  \0300J32H42N  memory 300 <- 42 (no such offset, ignored)
    0.345 s  \0  broken command
    0.345 s  81  unknown code 81
    0.346 s  128  IY (128) vowel
    0.346 s    plays IY (128) vowel for 160 ms
    0.348 s  \0VX  end of write (V)
    0.352 s  \0W<1><2><3><4><5>  W command
    0.366 s  \07J 9  broken command
    0.517 s  22 55  PITCH 55
    0.517 s  7  FAST (7) modifier
    0.518 s  26 3  REPEAT 3
    0.519 s  128  IY (128) vowel
    0.519 s    plays IY (128) vowel for 106 ms x 3 (fast, repeat 3)
    0.519 s  8  SLOW (8) modifier
    0.520 s  14  STRESS (14) modifier
    0.520 s  15  RELAX (15) modifier
    0.521 s  18  SOFT (18) modifier
    0.521 s  131  EH (131) vowel
    0.522 s  0  P0 (0) pause
    0.522 s  5  P5 (5) pause
    0.523 s  30 11  DELAY 11
    0.524 s  200  R0 (200) robot sound
    0.524 s  245  D5 (245) touch tone
    0.525 s  100  unknown code 100
    0.525 s  60  unknown code 60
    0.526 s  21 200  SPEED 200
    0.527 s  140  MM (140) resonant or nasal
    0.528 s  20 9  VOLUME 9
    0.529 s  23 4  BEND 4
    0.530 s  24 3  PCTRL 3
    0.531 s  25 1  POUT 1
    0.532 s  31  RESET (31) command
    0.532 s  150  EYRR (150) R sound
    0.839 s    plays EH (131) vowel for 216 ms (slow, stress, relax, soft)
    1.055 s    plays P0 (0) pause for 0 ms
    1.055 s    plays P5 (5) pause for 36 ms
    1.091 s    plays DELAY 11 for 110 ms
    1.201 s    plays R0 (200) robot sound for 250 ms
    1.451 s    plays D5 (245) touch tone for 100 ms
    1.551 s    plays MM (140) resonant or nasal for 65 ms
    1.616 s    plays EYRR (150) R sound for 190 ms
    1.814 s  29 0  PLAY 0
    1.814 s        stored phrase 0: plays IY (128) vowel for 160 ms
    1.815 s  29 3  PLAY 3
    1.816 s  29 1  PLAY 1
    1.817 s  29 2  PLAY 2
    1.818 s  29 20  PLAY 20
    1.819 s  28 17  CALL 17
    1.820 s  28 0  CALL 0
    1.820 s  131  EH (131) vowel
    1.974 s        stored phrase 0: plays EH (131) vowel for 100 ms
    2.074 s        stored phrase 3: plays DELAY 3 for 30 ms
    2.104 s        stored phrase 0: plays IY (128) vowel for 160 ms
    2.264 s        stored phrase 0: plays EH (131) vowel for 100 ms
    2.364 s        stored phrase 3: plays R0 (200) robot sound for 250 ms
    2.614 s  PLAY 1 skipped: stored phrases nested 8 deep
    2.614 s  CALL 2: 256 CALLs without a sound, stored phrase ended
    2.614 s  PLAY 20: no such phrase
    2.614 s  CALL 17: no such phrase
    2.614 s        stored phrase 0: plays IY (128) vowel for 160 ms
    2.774 s        stored phrase 0: plays EH (131) vowel for 100 ms
    2.874 s    plays EH (131) vowel for 100 ms
    2.981 s  16  WAIT (16) wait
    2.982 s  128  IY (128) vowel
    2.982 s  129  IH (129) vowel
    2.995 s  \0RX  stop: buffer emptied, playing stopped
    2.995 s  31  RESET (31) command
    2.996 s  0  P0 (0) pause
    2.996 s    plays P0 (0) pause for 0 ms
    2.996 s  128  IY (128) vowel
    2.996 s    plays IY (128) vowel for 160 ms
    2.998 s  \0RX  stop: buffer emptied, playing stopped
    3.009 s  128  IY (128) vowel
    3.009 s    plays IY (128) vowel for 160 ms
    3.010 s  128  IY (128) vowel
    3.011 s  22 0  PITCH 0
    3.011 s  129  IH (129) vowel
    3.012 s  129  IH (129) vowel
    3.013 s  22 1  PITCH 1
    3.014 s  130  EY (130) vowel
    3.014 s  130  EY (130) vowel
    3.015 s  22 2  PITCH 2
    3.016 s  131  EH (131) vowel
    3.016 s  131  EH (131) vowel
    3.017 s  22 3  PITCH 3
    3.018 s  132  AY (132) vowel
    3.018 s  132  AY (132) vowel
    3.019 s  22 4  PITCH 4
    3.020 s  133  AX (133) vowel
    3.020 s  133  AX (133) vowel
    3.021 s  22 5  PITCH 5
    3.022 s  134  UX (134) vowel
    3.022 s  134  UX (134) vowel
    3.023 s  22 6  PITCH 6
    3.024 s  135  AW (135) vowel
    3.024 s  135  AW (135) vowel
    3.026 s  22 7  PITCH 7
    3.026 s  136  OH (136) vowel
    3.027 s  136  OH (136) vowel
    3.028 s  22 8  PITCH 8
    3.028 s  137  OW (137) vowel
    3.029 s  137  OW (137) vowel
    3.030 s  22 9  PITCH 9
    3.030 s  138  UH (138) vowel
    3.031 s  138  UH (138) vowel
    3.032 s  22 10  PITCH 10
    3.032 s  139  UW (139) vowel
    3.033 s  139  UW (139) vowel
    3.034 s  22 11  PITCH 11
    3.034 s  140  MM (140) resonant or nasal
    3.035 s  140  MM (140) resonant or nasal
    3.036 s  22 12  PITCH 12
    3.036 s  141  NE (141) resonant or nasal
    3.037 s  141  NE (141) resonant or nasal
    3.038 s  22 13  PITCH 13
    3.039 s  142  NO (142) resonant or nasal
    3.039 s  142  NO (142) resonant or nasal
    3.040 s  22 14  PITCH 14
    3.041 s  143  NGE (143) resonant or nasal
    3.041 s  143  NGE (143) resonant or nasal
    3.042 s  22 15  PITCH 15
    3.043 s  144  NGO (144) resonant or nasal
    3.076 s  buffer overrun: 55 bytes lost (NGO, PITCH 16, LE x2, PITCH 17, LO x2, PITCH 18, WW x2, PITCH 19, IY x2, PITCH 20, IH x2, PITCH 21, EY x2, PITCH 22, EH x2, PITCH 23, ...)
    3.076 s  \07J 10NX  register 7 <- 10 (Master Volume)
    3.086 s  buffer overrun: 20 bytes lost (MM x20)
    3.169 s    plays IY (128) vowel for 160 ms
    3.329 s    plays IH (129) vowel for 90 ms
    3.419 s    plays IH (129) vowel for 90 ms
    3.509 s    plays EY (130) vowel for 170 ms
    3.679 s    plays EY (130) vowel for 170 ms
    3.849 s    plays EH (131) vowel for 100 ms
    3.949 s    plays EH (131) vowel for 100 ms
    4.049 s    plays AY (132) vowel for 140 ms
    4.189 s    plays AY (132) vowel for 140 ms
    4.329 s    plays AX (133) vowel for 90 ms
    4.419 s    plays AX (133) vowel for 90 ms
    4.509 s    plays UX (134) vowel for 150 ms
    4.659 s    plays UX (134) vowel for 150 ms
    4.809 s    plays AW (135) vowel for 170 ms
    4.979 s    plays AW (135) vowel for 170 ms
    5.149 s    plays OH (136) vowel for 140 ms
    5.289 s    plays OH (136) vowel for 140 ms
    5.429 s    plays OW (137) vowel for 170 ms
    5.599 s    plays OW (137) vowel for 170 ms
    5.769 s    plays UH (138) vowel for 90 ms
    5.859 s    plays UH (138) vowel for 90 ms
    5.949 s    plays UW (139) vowel for 160 ms
    6.109 s    plays UW (139) vowel for 160 ms
    6.269 s    plays MM (140) resonant or nasal for 90 ms
    6.359 s    plays MM (140) resonant or nasal for 90 ms
    6.449 s    plays NE (141) resonant or nasal for 80 ms
    6.529 s    plays NE (141) resonant or nasal for 80 ms
    6.609 s    plays NO (142) resonant or nasal for 80 ms
    6.689 s    plays NO (142) resonant or nasal for 80 ms
    6.769 s    plays NGE (143) resonant or nasal for 90 ms
    6.859 s    plays NGE (143) resonant or nasal for 90 ms
    6.949 s    plays NGO (144) resonant or nasal for 90 ms
    7.047 s  170  BE (170) voiced stop
    7.047 s    plays BE (170) voiced stop for 60 ms
    7.048 s  170  BE (170) voiced stop
    7.048 s  170  BE (170) voiced stop
    7.049 s  135  AW (135) vowel
    7.049 s  170  BE (170) voiced stop
    7.050 s  170  BE (170) voiced stop
    7.050 s  170  BE (170) voiced stop
    7.051 s  170  BE (170) voiced stop
    7.051 s  170  BE (170) voiced stop
    7.052 s  170  BE (170) voiced stop
    7.052 s  135  AW (135) vowel
    7.053 s  170  BE (170) voiced stop
    7.054 s  170  BE (170) voiced stop
    7.054 s  170  BE (170) voiced stop
    7.055 s  170  BE (170) voiced stop
    7.055 s  170  BE (170) voiced stop
    7.056 s  170  BE (170) voiced stop
    7.056 s  135  AW (135) vowel
    7.057 s  170  BE (170) voiced stop
    7.057 s  170  BE (170) voiced stop
    7.058 s  170  BE (170) voiced stop
    7.058 s  170  BE (170) voiced stop
    7.059 s  170  BE (170) voiced stop
    7.059 s  170  BE (170) voiced stop
    7.060 s  135  AW (135) vowel
    7.060 s  170  BE (170) voiced stop
    7.061 s  170  BE (170) voiced stop
    7.061 s  170  BE (170) voiced stop
    7.062 s  170  BE (170) voiced stop
    7.062 s  170  BE (170) voiced stop
    7.063 s  170  BE (170) voiced stop
    7.063 s  135  AW (135) vowel
    7.064 s  170  BE (170) voiced stop
    7.064 s  170  BE (170) voiced stop
    7.065 s  170  BE (170) voiced stop
    7.065 s  170  BE (170) voiced stop
    7.066 s  170  BE (170) voiced stop
    7.067 s  170  BE (170) voiced stop
    7.067 s  135  AW (135) vowel
    7.068 s  170  BE (170) voiced stop
    7.068 s  170  BE (170) voiced stop
    7.069 s  170  BE (170) voiced stop
    7.069 s  170  BE (170) voiced stop
    7.070 s  170  BE (170) voiced stop
    7.070 s  170  BE (170) voiced stop
    7.071 s  135  AW (135) vowel
    7.071 s  170  BE (170) voiced stop
    7.072 s  170  BE (170) voiced stop
    7.072 s  170  BE (170) voiced stop
    7.073 s  170  BE (170) voiced stop
    7.073 s  170  BE (170) voiced stop
    7.074 s  170  BE (170) voiced stop
    7.074 s  135  AW (135) vowel
    7.075 s  170  BE (170) voiced stop
    7.075 s  170  BE (170) voiced stop
    7.076 s  170  BE (170) voiced stop
    7.076 s  170  BE (170) voiced stop
    7.077 s  170  BE (170) voiced stop
    7.077 s  170  BE (170) voiced stop
    7.078 s  135  AW (135) vowel
    7.078 s  170  BE (170) voiced stop
    7.079 s  170  BE (170) voiced stop
    7.080 s  170  BE (170) voiced stop
    7.080 s  170  BE (170) voiced stop
    7.081 s  170  BE (170) voiced stop
    7.107 s    plays BE (170) voiced stop for 60 ms
    7.108 s  buffer overrun: 51 bytes lost (BE, AW, BE x6, AW, BE x6, AW, BE x6, AW, BE x6, AW, BE x6, AW, BE x6, AW, BE x6, AW)
    7.108 s  170  BE (170) voiced stop
    7.125 s  buffer overrun: 33 bytes lost (BE x5, AW, BE x6, AW, BE x6, AW, BE x6, AW, BE x6)
    7.167 s    plays BE (170) voiced stop for 60 ms
    7.227 s    plays AW (135) vowel for 170 ms
    7.397 s    plays BE (170) voiced stop for 60 ms
    7.457 s    plays BE (170) voiced stop for 60 ms
    7.517 s    plays BE (170) voiced stop for 60 ms
    7.577 s    plays BE (170) voiced stop for 60 ms
    7.637 s    plays BE (170) voiced stop for 60 ms
    7.697 s    plays BE (170) voiced stop for 60 ms
    7.757 s    plays AW (135) vowel for 170 ms
    7.927 s    plays BE (170) voiced stop for 60 ms
    7.987 s    plays BE (170) voiced stop for 60 ms
    8.047 s    plays BE (170) voiced stop for 60 ms
    8.107 s    plays BE (170) voiced stop for 60 ms
    8.167 s    plays BE (170) voiced stop for 60 ms
    8.227 s    plays BE (170) voiced stop for 60 ms
    8.287 s    plays AW (135) vowel for 170 ms
    8.457 s    plays BE (170) voiced stop for 60 ms
    8.517 s    plays BE (170) voiced stop for 60 ms
    8.577 s    plays BE (170) voiced stop for 60 ms
    8.637 s    plays BE (170) voiced stop for 60 ms
    8.697 s    plays BE (170) voiced stop for 60 ms
    8.757 s    plays BE (170) voiced stop for 60 ms
    8.817 s    plays AW (135) vowel for 170 ms
    8.987 s    plays BE (170) voiced stop for 60 ms
    9.047 s    plays BE (170) voiced stop for 60 ms
    9.107 s    plays BE (170) voiced stop for 60 ms
    9.167 s    plays BE (170) voiced stop for 60 ms
    9.227 s    plays BE (170) voiced stop for 60 ms
    9.287 s    plays BE (170) voiced stop for 60 ms
    9.347 s    plays AW (135) vowel for 170 ms
    9.517 s    plays BE (170) voiced stop for 60 ms
    9.577 s    plays BE (170) voiced stop for 60 ms
    9.637 s    plays BE (170) voiced stop for 60 ms
    9.697 s    plays BE (170) voiced stop for 60 ms
    9.757 s    plays BE (170) voiced stop for 60 ms
    9.817 s    plays BE (170) voiced stop for 60 ms
    9.877 s    plays AW (135) vowel for 170 ms
   10.047 s    plays BE (170) voiced stop for 60 ms
   10.107 s    plays BE (170) voiced stop for 60 ms
   10.167 s    plays BE (170) voiced stop for 60 ms
   10.227 s    plays BE (170) voiced stop for 60 ms
   10.287 s    plays BE (170) voiced stop for 60 ms
   10.347 s    plays BE (170) voiced stop for 60 ms
   10.407 s    plays AW (135) vowel for 170 ms
   10.577 s    plays BE (170) voiced stop for 60 ms
   10.637 s    plays BE (170) voiced stop for 60 ms
   10.697 s    plays BE (170) voiced stop for 60 ms
   10.757 s    plays BE (170) voiced stop for 60 ms
   10.817 s    plays BE (170) voiced stop for 60 ms
   10.877 s    plays BE (170) voiced stop for 60 ms
   10.937 s    plays AW (135) vowel for 170 ms
   11.107 s    plays BE (170) voiced stop for 60 ms
   11.167 s    plays BE (170) voiced stop for 60 ms
   11.227 s    plays BE (170) voiced stop for 60 ms
   11.287 s    plays BE (170) voiced stop for 60 ms
   11.347 s    plays BE (170) voiced stop for 60 ms
   11.407 s    plays BE (170) voiced stop for 60 ms
   11.467 s    plays AW (135) vowel for 170 ms
   11.637 s    plays BE (170) voiced stop for 60 ms
   11.697 s    plays BE (170) voiced stop for 60 ms
   11.757 s    plays BE (170) voiced stop for 60 ms
   11.817 s    plays BE (170) voiced stop for 60 ms
   11.877 s    plays BE (170) voiced stop for 60 ms
   11.937 s    plays BE (170) voiced stop for 60 ms
)notes";
