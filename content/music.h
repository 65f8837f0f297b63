#pragma once
// "MAIN.MID": the music of play, an original piece in E minor for General
// MIDI, written out note by note by code. It is 44 bars long and its last
// bar is a drum fill that leads back into the first, so it loops cleanly.

bool WriteMainMusic(const char* path);
