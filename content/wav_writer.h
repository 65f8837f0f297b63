#pragma once
// PCM WAV with the plain 44-byte header the sound archive copies from:
// format chunk at 12 (16 bytes), data chunk header at 36, samples from 44.

#include <cstdint>
#include <vector>

inline constexpr int kSampleRate = 22050;

bool WriteWav(const char* path, const std::vector<int16_t>& samples, int rate = kSampleRate);
