#pragma once
// The music of play mode: one MIDI file at a time, "%s.MID" by name, played
// from its start and replayed each time it reaches its end. A failed open
// switches music off for the rest of the run, without a message; while it is
// off every operation here does nothing.
//
// The play loop: PlayMusic("MAIN", true) when the game starts; ReplayMusic()
// on each music-end window message; CloseMusic() when the level ends.
// Application: CloseAllMusic() at start-up and at shutdown.

struct cMusicState {
    int musicOff = 0;    // 1 after the first failed open
    bool open = false;   // a piece is open
    bool repeat = false;  // and its end is answered by playing it again
};
extern cMusicState gMusic;

void ResetMusic();

void CloseAllMusic();
void CloseMusic();
// Closes the open piece, opens name + ".MID" and plays it from the start.
// The music device reports the end of every piece it plays
// (platform::Music::TakeEndNotice, which the window's message queue turns
// into a music-end message); repeat says that the caller will answer that
// message with ReplayMusic.
void PlayMusic(const char* name, bool repeat);
// Plays the open piece again from its start: the answer to a music-end
// message. A piece opened without repeat is not played again, just as its
// end would not have been reported.
void ReplayMusic();
