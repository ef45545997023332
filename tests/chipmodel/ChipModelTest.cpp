// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/ChipModel.h"
#include "chipfacts/ChipCodes.h"
#include "codes/CodeText.h"
#include "codes/SpeechLengths.h"
#include "dictionary/DictionaryFile.h"
#include "eeprom/EepromImage.h"
#include "link/ScpStrings.h"
#include "monitor/MonitorText.h"
#include "phrase/VoiceSettings.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace std::chrono_literals;

// IY's length at the default speed, in whole milliseconds, as the monitor says it.
const ChipDuration IY = SpeechLength(128);
// Built from SpeechLength, so the expected text follows the length table.
const std::string IYPlays =
    "  plays IY (128) vowel for " + std::to_string(SpeechLength(128).count()) + " ms";

// Chip time moves only when a test calls Advance, so nothing here waits for a real clock and
// lengths can be checked to the microsecond.
class ChipModelTest : public testing::Test {
  protected:
    // Lets chip time pass until nothing more plays (bounded, in case it never ends).
    static void PlayOut(ChipModel& chip) {
        // The bound is 100,000 steps of 10 ms, or 1000 s of chip time. Reaching it fails nothing
        // by itself, so callers check the state afterwards. The last step may run past the end of
        // the final sound.
        for (int i = 0; i < 100'000 && (chip.Playing() || !chip.Buffered().empty()); ++i)
            chip.Advance(10ms);
    }

    // Taking the activity empties the chip's record, so a second call returns only what happened
    // since the first.
    static std::vector<std::string> Meanings(ChipModel& chip) {
        std::vector<std::string> meanings;
        for (const ChipNote& note : NotesOf(chip.TakeActivity()))
            meanings.push_back(note.Meaning);
        return meanings;
    }

    static std::string Codes(std::string_view mnemonics) { return EncodeCodeText(mnemonics); }
};

// Writes phrases through the same image string the program sends, then reads them back from chip
// memory as text. Unset entries must come back as empty phrases.
TEST_F(ChipModelTest, AnEepromImageWriteStoresTheSixteenPhrases) {
    EepromPhrases texts;
    texts[0] = "\\IY \\EH";
    texts[2] = "\\P6";
    texts[9] = "\\PITCH \\55 \\AY \\PLAY \\3 \\D11";
    texts[15] = "\\M2";
    TempFolder folder;
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    ChipModel chip;
    chip.Receive(EepromPhraseImageWrite(GetEEPROMPhraseString(texts, dictionary)));
    const std::vector<StoredPhrase> phrases = ReadStoredPhrases(chip.Memory());
    ASSERT_EQ(phrases.size(), 16u);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(phrases[i].Text, texts[i]) << "phrase " << i;
    // The sixteen-byte start table comes first, so phrase 0 starts at 16. Its two codes and the
    // end byte fill 16 to 18, which puts phrase 2 at 19. An empty phrase has 255 as its start and
    // takes no room.
    EXPECT_EQ(phrases[0], (StoredPhrase{0, 16, 2, "\\IY \\EH"}));
    EXPECT_EQ(phrases[1], (StoredPhrase{1, 255, 0, ""}));
    EXPECT_EQ(phrases[2], (StoredPhrase{2, 19, 1, "\\P6"}));
    // Offsets beyond the image keep what they held.
    EXPECT_EQ(chip.Memory()[40], 255);
    EXPECT_EQ(Meanings(chip).back(), "end of write (V)");
}

TEST_F(ChipModelTest, AnEventConfigurationWriteReadsBackAsTheSameSettings) {
    EventConfigurationBytes bytes;
    bytes.Events.fill(0xD0);
    // The low four bits hold the phrase, here 5. The upper four are all the opposite of those in
    // D0, which has no box ticked: three boxes are ticked by a clear bit and one by a set bit.
    bytes.Events[3] = 37; // phrase 5, all four boxes ticked
    bytes.PowerUpEvent = 0xF0;
    bytes.Configuration238 = 0xC8;
    // The node number sits above the low four bits: 1 << 4 gives the node 1 expected below, and
    // the byte becomes 0x98.
    bytes.Configuration239 = 0x88 | (1 << 4);
    ChipModel chip;
    chip.Receive(EventConfigurationWrite(bytes));
    const ChipMemory& memory = chip.Memory();
    EXPECT_EQ(EventInWords(240, memory[240]),
              "Input #0 - Goes High: phrase 0, no play, no clear, no call, no restart");
    // Events are stored from address 240 on, so Events[3] is read at 243.
    EXPECT_EQ(EventInWords(243, memory[243]),
              "Input #1 - Goes Low: phrase 5, play, clear, call, restart");
    EXPECT_EQ(EventInWords(237, memory[237]), "Power up & Reset: phrase 0, no play");
    EXPECT_EQ(OutputConfigurationInWords(memory[238]),
              (std::vector<std::string>{"Input #7 style RC Pulse", "Input #6 style RC Pulse",
                                        "Output #0 controlled by Phrase",
                                        "Output #1 controlled by Phrase",
                                        "Output #2 controlled by Phrase", "Auto Silence on"}));
    EXPECT_EQ(StartupConfigurationInWords(memory[239]),
              (std::vector<std::string>{"Output #0 starts Off", "Output #1 starts Off",
                                        "Output #2 starts Off", "SCP Node 1"}));
    const std::vector<std::string> meanings = Meanings(chip);
    // The write starts by stopping the chip, so the first memory note is the second entry, and it
    // is the one for address 240.
    EXPECT_EQ(meanings.front(), "stop: buffer emptied, playing stopped");
    EXPECT_EQ(meanings[1], "memory 240 <- D0 (Input #0 - Goes High: phrase 0, no play, no "
                           "clear, no call, no restart)");
    EXPECT_EQ(meanings.back(), "end of write (V)");
}

TEST_F(ChipModelTest, RegisterWritesDetuneAndTheTestString) {
    struct Case : NamedCase {
        std::string bytes;
        std::string meaning;
    };
    // Comparing the whole list also proves that a command leaves exactly one note. Register 20
    // does not exist, yet the write is still noted. Detune is an ordinary memory write to address
    // 235.
    for (const Case& c : {
             Case{"master volume", RegisterWrite(7, 96), "register 7 <- 96 (Master Volume)"},
             Case{"frequency", RegisterWrite(1, 3999),
                  "register 1 <- 3999 (Oscillator #1 Frequency)"},
             Case{"envelope", RegisterWrite(8, 67), "register 8 <- 67 (Envelope Control)"},
             Case{"oscillator volume", RegisterWrite(13, 31),
                  "register 13 <- 31 (Oscillator #3 Volume)"},
             Case{"register beyond 15", RegisterWrite(20, 1),
                  "register 20 <- 1 (no such register, ignored)"},
             Case{"detune", DetuneWrite(0x80), "memory 235 <- 80 (detune &H80 (128))"},
         }) {
        ChipModel chip;
        chip.Receive(c.bytes);
        EXPECT_EQ(Meanings(chip), std::vector<std::string>{c.meaning}) << c.what;
    }
    // One chip now gets three commands in a single Receive, and the stored values are checked
    // instead of the words.
    ChipModel chip;
    chip.Receive(RegisterWrite(7, 96) + RegisterWrite(1, 3999) + DetuneWrite(0x80));
    EXPECT_EQ(chip.Registers()[7], 96);
    EXPECT_EQ(chip.Registers()[1], 3999);
    EXPECT_EQ(chip.Memory()[235], 0x80);

    chip.Receive(TestString());
    EXPECT_EQ(Meanings(chip).back(), "end of write (V)");
}

TEST_F(ChipModelTest, SoundsAndVoiceCodesInWords) {
    ChipModel chip;
    chip.Receive(VoiceControlPrefix(100, 114, 55, 5) + Codes("\\IY \\R3 \\D0 \\P2") + "\x28");
    // The voice settings take no chip time, so IY starts within Receive and its "plays" line
    // follows at once. The later sounds are only noted as received, since no time has passed for
    // them to start. 0x28 is 40, a code without a meaning.
    EXPECT_EQ(Meanings(chip),
              (std::vector<std::string>{"VOLUME 100", "SPEED 114", "PITCH 55", "BEND 5",
                                        "IY (128) vowel", IYPlays, "R3 (203) robot sound",
                                        "D0 (240) touch tone", "P2 (2) pause", "unknown code 40"}));
    PlayOut(chip);
    EXPECT_EQ(chip.Voice(), (VoiceState{100, 114, 55, 5}));
}

TEST_F(ChipModelTest, StopAndResetEmptiesTheBufferStopsAndRestoresTheVoice) {
    ChipModel chip;
    chip.Receive(VoiceControlPrefix(10, 20, 30, 4) + Codes("\\FAST \\IY \\EH \\OW \\UW"));
    chip.Advance(1ms);
    ASSERT_TRUE(chip.Playing());
    // The voice codes and FAST have already been used and IY is playing, which leaves EH, OW and
    // UW.
    ASSERT_EQ(chip.BufferedBytes(), 3);
    chip.Receive(StopAndResetString());
    EXPECT_EQ(chip.BufferedBytes(), 0);
    PlayOut(chip);
    EXPECT_EQ(chip.Voice(), VoiceState{});
    EXPECT_EQ(chip.Modifiers(), PendingModifiers{});
    // The list holds what was started, pauses included: the IY that was cut off, then the 0 that
    // ends the stop and reset string.
    EXPECT_EQ(chip.SoundsPlayed(), (std::vector<int>{128, 0}));
}

TEST_F(ChipModelTest, BrokenAndCutCommandsAreReportedAndReadingGoesOn) {
    ChipModel chip;
    chip.Receive(std::string("\\07J 9\\0RX") + "\\0Q" + Codes("\\IY"));
    // The backslash of \0RX breaks the unfinished register write and still opens its own command.
    // In \0Q the Q breaks the command and is then read again as a code, 81.
    EXPECT_EQ(Meanings(chip), (std::vector<std::string>{
                                  "broken command", "stop: buffer emptied, playing stopped",
                                  "broken command", "unknown code 81", "IY (128) vowel", IYPlays}));
}

TEST_F(ChipModelTest, SoundsTakeChipTimeSoAStopCutsALongPhraseShort) {
    ChipModel chip;
    // Forty fit: one plays and 39 wait in the buffer, so no loss disturbs the count.
    chip.Receive(std::string(40, '\x80')); // forty IY
    // Stopping in the middle of the eighth IY keeps the result clear of the boundary between two
    // sounds.
    chip.Advance(IY * 7 + IY / 2);
    chip.Receive(StopString());
    PlayOut(chip);
    // Seven full IY and the start of the eighth.
    EXPECT_EQ(chip.SoundsPlayed().size(), 8u);
    EXPECT_FALSE(chip.Playing());
}

TEST_F(ChipModelTest, LengthsFollowPausesSpeedModifiersAndDelay) {
    struct Case : NamedCase {
        std::string codes;
        ChipDuration length;
    };
    // Setting codes add no time themselves. SLOW \IY \IY gives 2 + 1 = 3 lengths because a
    // modifier serves one sound, and FAST with DELAY 30 gives 300 ms * 2/3 = 200 ms. A pause uses
    // up a modifier as a sound does, so the IY after STRESS \P4 has its plain length.
    for (const Case& c : {
             Case{"pause P3 from its tooltip", Codes("\\P3"), 700ms},
             Case{"pause P5", Codes("\\P5"), 36ms},
             Case{"vowel at the default speed", Codes("\\IY"), IY},
             Case{"vowel at speed 0 takes twice as long", Codes("\\SPEED \\0 \\IY"), IY * 2},
             Case{"fast", Codes("\\FAST \\IY"), IY * 2 / 3},
             Case{"slow", Codes("\\SLOW \\IY"), IY * 2},
             Case{"stress", Codes("\\STRESS \\IY"), IY * 6 / 5},
             Case{"modifiers apply once", Codes("\\SLOW \\IY \\IY"), IY * 3},
             Case{"repeat three times", Codes("\\REPEAT \\3 \\IY"), IY * 3},
             Case{"delay 10 x value", Codes("\\DELAY \\25"), 250ms},
             Case{"speed does not scale effects", Codes("\\SPEED \\0 \\B0"), 150ms},
             Case{"a slow pause", Codes("\\SLOW \\P1 \\P1"), 300ms},
             Case{"a repeated pause", Codes("\\REPEAT \\3 \\P5"), 108ms},
             Case{"a fast delay", Codes("\\FAST \\DELAY \\30"), 200ms},
             Case{"a repeated delay", Codes("\\REPEAT \\2 \\DELAY \\10"), 200ms},
             Case{"used up by a pause, not by the sound after it", Codes("\\STRESS \\P4 \\IY"),
                  12ms + IY},
             Case{"a soft pause is as long", Codes("\\SOFT \\P1"), 100ms},
         }) {
        ChipModel chip;
        chip.Receive(c.codes);
        const auto busy = [&] { return chip.Playing() || !chip.Buffered().empty(); };
        // Each length is pinned from both sides: the chip is still busy one microsecond before the
        // end and idle exactly at it.
        chip.Advance(c.length - 1us);
        EXPECT_TRUE(busy()) << c.what;
        chip.Advance(1us);
        EXPECT_FALSE(busy()) << c.what;
    }
}

TEST_F(ChipModelTest, WaitHoldsUntilTheNextStop) {
    ChipModel chip;
    chip.Receive(Codes("\\IY \\WAIT \\EH"));
    // Ten seconds is far longer than IY, so only WAIT can be keeping EH from playing.
    chip.Advance(10s);
    EXPECT_TRUE(chip.Waiting());
    EXPECT_EQ(chip.SoundsPlayed(), (std::vector<int>{128}));
    EXPECT_EQ(PlayStateInWords(chip.PlayState()), "waiting (WAIT)");
    // The stop also empties the buffer, so the waiting EH is dropped and OW is the next sound.
    chip.Receive(StopString() + Codes("\\OW"));
    PlayOut(chip);
    EXPECT_FALSE(chip.Waiting());
    EXPECT_EQ(chip.SoundsPlayed(), (std::vector<int>{128, 137}));
}

// With flow control the chip looks at the next byte before it takes it: a full buffer holds
// back codes, never a command.
TEST_F(ChipModelTest, AFullBufferHoldsBackCodesButNeverACommand) {
    ChipModel chip;
    // At a WAIT the buffer no longer drains, so the filling below is exact. IY and WAIT have both
    // left it by then.
    chip.Receive(Codes("\\IY \\WAIT"));
    PlayOut(chip);
    ASSERT_TRUE(chip.Waiting());
    for (int i = 0; i < ChipModel::InputBufferSize; ++i) {
        ASSERT_TRUE(chip.TakesNow(0x80)) << i;
        chip.Receive(std::uint8_t{0x80});
    }
    EXPECT_EQ(chip.BufferedBytes(), ChipModel::InputBufferSize);
    EXPECT_FALSE(chip.TakesNow(0x80));
    EXPECT_FALSE(chip.TakesNow(CodeByte(VolumeCode)));
    // A command does not go into the buffer. If its backslash were held back too, a stop could not
    // reach a chip that is waiting with a full buffer.
    EXPECT_TRUE(chip.TakesNow('\\'));
    const std::string stop = StopString();
    for (const char byte : stop) {
        ASSERT_TRUE(chip.TakesNow(static_cast<std::uint8_t>(byte))) << PrintableBytes(stop);
        chip.Receive(static_cast<std::uint8_t>(byte));
    }
    EXPECT_FALSE(chip.Waiting());
    EXPECT_EQ(chip.BufferedBytes(), 0);
    EXPECT_EQ(chip.BytesLost(), 0);
}

// A two-byte code waits while one byte is free; its parameter is never held back.
TEST_F(ChipModelTest, AParameterIsTakenWithTheRoomItsCodeFound) {
    // Gives a chip held at a WAIT with the wanted number of one-byte codes in its buffer.
    const auto waitingWith = [](int buffered) {
        auto chip = std::make_unique<ChipModel>();
        chip->Receive(Codes("\\IY \\WAIT"));
        PlayOut(*chip);
        for (int i = 0; i < buffered; ++i)
            chip->Receive(std::uint8_t{0x80});
        return chip;
    };
    const auto pitch = static_cast<std::uint8_t>(PitchCode);
    // PITCH needs two bytes and one is free, so it must wait, while a one-byte code still fits.
    EXPECT_FALSE(waitingWith(ChipModel::InputBufferSize - 1)->TakesNow(pitch));
    EXPECT_TRUE(waitingWith(ChipModel::InputBufferSize - 1)->TakesNow(0x80));
    // With two bytes free, PITCH is accepted and its value has a place reserved: 62 + 2 fills the
    // buffer of 64.
    const auto chip = waitingWith(ChipModel::InputBufferSize - 2);
    ASSERT_TRUE(chip->TakesNow(pitch));
    chip->Receive(pitch);
    EXPECT_TRUE(chip->TakesNow(0x80)); // as PITCH's value
    chip->Receive(std::uint8_t{0x80});
    EXPECT_EQ(chip->BufferedBytes(), ChipModel::InputBufferSize);
    EXPECT_EQ(chip->Buffered().back(), (ChipCode{PitchCode, 0x80}));
    // The same byte that was accepted as a value is refused now that it would be a code of its
    // own.
    EXPECT_FALSE(chip->TakesNow(0x80));
}

TEST_F(ChipModelTest, TheActivityTellsWhatPlaysWithWhatAndWhatIsStored) {
    ChipModel chip;
    chip.Receive(Codes("\\PITCH \\40 \\FAST \\REPEAT \\2 \\IY \\P5"));
    PlayOut(chip);
    chip.Receive(RegisterWrite(7, 96) + MemoryByteWrite(235, 0x42) + StopAndResetString());
    VoiceState voice;
    voice.Pitch = 40;
    const ChipDuration fastIY = IY * 2 / 3;
    // The doubled IY lasts two fast lengths, which is when P5 starts, with the modifiers used up.
    // The commands take no chip time, so the entries after it share the present moment. This list
    // must therefore be built before time advances again.
    const std::vector<ChipActivity> expected = {
        {.What = ChipActivity::Kind::Sound,
         .Code = 128,
         .Duration = fastIY,
         .Repeats = 2,
         .Voice = voice,
         .Modifiers = {.Fast = true, .Repeat = 2}},
        {.What = ChipActivity::Kind::Pause,
         .At = fastIY * 2,
         .Code = 5,
         .Duration = 36ms,
         .Voice = voice},
        {.What = ChipActivity::Kind::RegisterWrite, .At = chip.Now(), .Value = 96, .Number = 7},
        {.What = ChipActivity::Kind::MemoryWrite, .At = chip.Now(), .Value = 0x42, .Number = 235},
        {.What = ChipActivity::Kind::Stop, .At = chip.Now()},
        {.What = ChipActivity::Kind::Reset, .At = chip.Now()},
        {.What = ChipActivity::Kind::Pause, .At = chip.Now(), .Code = 0},
    };
    std::vector<ChipActivity> played = chip.TakeActivity();
    // Settings such as PITCH and FAST leave activity too; only entries that play or store
    // something are compared.
    std::erase_if(played, [](const ChipActivity& a) { return !PlaysOrStores(a.What); });
    EXPECT_EQ(played, expected);
    EXPECT_TRUE(chip.TakeActivity().empty());
}

struct OverrunCase : NamedCase {
    bool flowControl;
    int sent;
    long long lost;
};

// ChipModelTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ChipModelOverrunTest : public ChipModelTest,
                             public testing::WithParamInterface<OverrunCase> {};

// The line delivers one byte after the other; with flow control the chip takes the next one
// only when it is ready, and meanwhile chip time passes.
TEST_P(ChipModelOverrunTest, BytesBeyondTheBufferAreLostWithoutFlowControlOnly) {
    const OverrunCase& c = GetParam();
    ChipModel chip;
    const std::string codes(static_cast<std::size_t>(c.sent), '\x80');
    for (const char code : codes) {
        // Without flow control no time passes during sending, so the first sound never makes room:
        // of 77 codes one plays, 64 wait and 12 are lost. With flow control the steps of 1 ms let
        // sounds end until there is room.
        while (c.flowControl && !chip.TakesNow(static_cast<std::uint8_t>(code)))
            chip.Advance(1ms);
        chip.Receive(static_cast<std::uint8_t>(code));
    }
    // The loss is told once the line goes quiet, as one note for the whole run however many bytes
    // it covers.
    chip.LineQuiet();
    EXPECT_EQ(chip.BytesLost(), c.lost);
    const std::vector<std::string> meanings = Meanings(chip);
    const auto overruns = std::count_if(meanings.begin(), meanings.end(), [](const auto& m) {
        return m.starts_with("buffer overrun");
    });
    EXPECT_EQ(overruns, c.lost > 0 ? 1 : 0);
    if (c.lost > 0) {
        EXPECT_EQ(meanings.back(), "buffer overrun: " + std::to_string(c.lost) +
                                       " bytes lost (IY x" + std::to_string(c.lost) + ")");
    }
    PlayOut(chip);
    // Every code that was not lost must be played in the end.
    EXPECT_EQ(static_cast<long long>(chip.SoundsPlayed().size()), c.sent - c.lost);
}

TEST_F(ChipModelTest, AnOverrunNamesTheCodesItLost) {
    ChipModel chip;
    // One plays and 64 wait, so the buffer is full and everything sent after this is lost.
    chip.Receive(std::string(65, '\x80'));
    chip.Receive(Codes("\\PITCH \\55 \\EH \\EH \\IY"));
    chip.Receive(std::string{'\x28'});
    chip.LineQuiet();
    // PITCH with its value is two bytes, the two EH, the IY and code 40 are four more. Equal codes
    // in a row are counted together, and the separate Receive calls count as one overrun.
    EXPECT_EQ(Meanings(chip).back(), "buffer overrun: 6 bytes lost (PITCH 55, EH x2, IY, code 40)");
}

// The first code leaves the buffer at once to play, so 65 fit.
INSTANTIATE_TEST_SUITE_P(Cases, ChipModelOverrunTest,
                         testing::Values(OverrunCase{"65 codes fit", false, 65, 0},
                                         OverrunCase{"12 beyond are lost", false, 77, 12},
                                         OverrunCase{"flow control loses none", true, 200, 0}),
                         CaseName<OverrunCase>);

TEST_F(ChipModelTest, ACodeWithItsParameterIsLostWhole) {
    ChipModel chip;
    chip.Receive(std::string(64, '\x80')); // one plays, 63 wait
    // One byte is free, but PITCH needs two. Both are dropped, so the buffer stays at 63 and 55 is
    // not left behind as a code.
    chip.Receive(Codes("\\PITCH \\55"));
    chip.LineQuiet();
    EXPECT_EQ(chip.BytesLost(), 2);
    EXPECT_EQ(chip.BufferedBytes(), 63);
}

TEST_F(ChipModelTest, PlayAndCallOfStoredPhrases) {
    // Stored phrases: 0 plays phrase 1 and goes on; 1 is IY EH; 2 calls 1 and never comes
    // back; 3 plays itself; 4 is empty.
    std::string image(16, '\xFF');
    std::string data;
    // Notes the start before appending, and closes the phrase with 255. Phrase 0 starts at 16 and
    // takes five bytes, so phrase 1 starts at 21. Entries not added keep 255 and are empty.
    const auto add = [&](int number, const std::string& codes) {
        image[static_cast<std::size_t>(number)] = static_cast<char>(16 + data.size());
        data += codes + '\xFF';
    };
    add(0, Codes("\\OW \\PLAY \\1 \\UW"));
    add(1, Codes("\\IY \\EH"));
    add(2, Codes("\\AY \\CALL \\1 \\UH"));
    add(3, Codes("\\MM \\PLAY \\3 \\AX"));
    struct Case : NamedCase {
        std::string codes;
        std::vector<int> played;
    };
    // This IY is the code 128 and hides the file-wide IY, which is a duration.
    const int OW = 137, UW = 139, IY = 128, EH = 131, AY = 132, MM = 140, AX = 133, P1 = 1;
    // Eight levels each play MM on the way in. The PLAY that would go a ninth level deep is passed
    // over, so the eight levels then play their AX on the way out, and the buffer goes on with P1.
    std::vector<int> selfPlay(8, MM);
    selfPlay.insert(selfPlay.end(), 8, AX);
    selfPlay.push_back(P1);
    // A CALL inside phrase 2 replaces that phrase, so its UH is not heard, yet the PLAY in the
    // buffer still returns to P1. From the buffer there is no phrase to replace, so CALL acts like
    // PLAY.
    for (const Case& c : {
             Case{"play goes on after the phrase", Codes("\\PLAY \\1 \\P1"), {IY, EH, P1}},
             Case{"play inside a phrase comes back", Codes("\\PLAY \\0"), {OW, IY, EH, UW}},
             Case{"call inside a phrase does not come back",
                  Codes("\\PLAY \\2 \\P1"),
                  {AY, IY, EH, P1}},
             Case{"call from the buffer plays like play", Codes("\\CALL \\1 \\P1"), {IY, EH, P1}},
             Case{"an empty phrase plays nothing", Codes("\\PLAY \\4 \\P1"), {P1}},
             Case{"no phrase above 15", Codes("\\PLAY \\16 \\P1"), {P1}},
             Case{"a phrase that plays itself ends at 8 deep", Codes("\\PLAY \\3 \\P1"), selfPlay},
         }) {
        ChipModel chip;
        chip.Receive(EepromPhraseImageWrite(image + data));
        chip.Receive(c.codes);
        PlayOut(chip);
        EXPECT_EQ(chip.SoundsPlayed(), c.played) << c.what;
    }
}

// Phrase 0 holding `codes`, with the rest of the start table empty.
std::string PhraseZeroImage(const std::string& codes) {
    std::string image(16, '\xFF');
    // The start table takes offsets 0 to 15, so the phrase follows it at 16.
    image[0] = 16;
    return EepromPhraseImageWrite(image + codes + '\xFF');
}

TEST_F(ChipModelTest, APhraseThatCallsItselfPlaysOnUntilStopped) {
    ChipModel chip;
    chip.Receive(PhraseZeroImage(Codes("\\IY \\CALL \\0")));
    chip.Receive(Codes("\\PLAY \\0 \\P1"));
    // CALL replaces the phrase that calls: no nesting bound ends the loop.
    chip.Advance(IY * 20 - 1us);
    // The twentieth IY is one microsecond from its end: it has been counted and the next has not
    // begun.
    EXPECT_EQ(chip.SoundsPlayed(), std::vector<int>(20, 128));
    EXPECT_EQ(chip.PlayingPhrase(), 0);
    chip.Receive(StopString());
    PlayOut(chip);
    EXPECT_EQ(chip.SoundsPlayed().size(), 20u); // the stop emptied the buffer, P1 too
    EXPECT_FALSE(chip.Playing());
}

// The phrase sets FAST and calls itself, which takes no chip time. Without a limit on such calls
// the chip would go round forever within one call.
TEST_F(ChipModelTest, ACallChainWithoutASoundEndsTheStoredPhrases) {
    ChipModel chip;
    chip.Receive(PhraseZeroImage(Codes("\\FAST \\CALL \\0")));
    chip.Receive(Codes("\\PLAY \\0 \\P1"));
    // The buffer goes on after the stored phrases, in no chip time; P1 takes the FAST that
    // was left pending.
    chip.Advance(ChipDuration(100ms) * 2 / 3 - 1us);
    // P1 is 100 ms, shortened to two thirds by the FAST, and the checks on both sides of that
    // moment show that the loop itself took no time.
    EXPECT_TRUE(chip.Playing());
    chip.Advance(1us);
    EXPECT_FALSE(chip.Playing());
    EXPECT_EQ(chip.SoundsPlayed(), (std::vector<int>{1}));
    const std::vector<std::string> meanings = Meanings(chip);
    // Searched for among the notes, because the received codes and the pause leave notes of their
    // own.
    EXPECT_NE(std::find(meanings.begin(), meanings.end(),
                        "CALL 0: 256 CALLs without a sound, stored phrase ended"),
              meanings.end());
}

} // namespace
