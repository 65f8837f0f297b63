#pragma once
// Where the play loop takes each step's input record from. The loop asks
// for one record a step; a source that does not know it yet (another
// machine's input has not come) says so, and the loop goes on drawing and
// taking the window's messages, Escape among them, and asks again.

#include <cstdint>

#include "services/input_record.h"

class cStepSource {
public:
    virtual ~cStepSource() = default;
    // The record of the step about to run; false when it is not known yet.
    virtual bool Next(cInputRecord& record) = 0;
    // A key pressed in the game's window (desktop virtual key numbers);
    // F12 and the music are the loop's own. paused: the game is paused.
    virtual void Key(int virtualKey, bool paused) = 0;
    // How many steps run for each that falls due: 1, 0 to hold still, more
    // to hurry.
    virtual int Pace() { return 1; }
    // A step the loop is asked to go to at full speed, back or forward, or
    // -1. Going back begins the game again, and Rewind tells the source so.
    virtual int32_t SeekTarget() { return -1; }
    virtual void Rewind() {}
    // True when no step will come any more: the loop ends.
    virtual bool Ended() const { return false; }
    // Whether the people steer with this machine's devices, so that its
    // pads rumble when their players are hurt.
    virtual bool AtThisMachine() const { return false; }
};

// The machine's own devices, read at the top of every step. Pause and
// Escape become commands of the record; any other key resumes a paused
// game. So do the pads' menu buttons (PadCommands).
class cLocalSource : public cStepSource {
public:
    bool Next(cInputRecord& record) override;
    void Key(int virtualKey, bool paused) override;
    bool AtThisMachine() const override { return true; }

private:
    uint8_t commands_ = 0;
};

// What the pads' menu buttons pressed ask of the game: Start pauses and
// resumes, Back ends the game as Escape does, and so do A and B once the
// table of the end is shown (won), so that nobody needs the keyboard
// between two games.
uint8_t PadCommands(uint8_t pressed, bool won);

inline constexpr int kKeyPause = 19;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyF12 = 123;
