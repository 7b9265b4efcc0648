// The time-stretch and pitch-shift library binding the program was designed
// around, served by Rubber Band. The model is block-based: ask how many input
// frames the next output block needs, hand in exactly that many and receive
// one block of output per channel. Output is aligned with the input (the
// library's own start-up delay is discarded); the input it asks for in
// addition is its look-ahead.
#pragma once

#include "core/stretch_quality.h"

#include <cstdint>

struct ElastiqueInstance;
using ElastiqueHandle = ElastiqueInstance*;

constexpr int32_t ELASTIQUE_ERR_NO_ERR = 0;
constexpr int32_t ELASTIQUE_ERR_INSTANCE_NOT_INITIALIZED = 5000015;
constexpr int32_t ELASTIQUE_ERR_NOT_ENOUGH_PADDING_FRAMES = 7001001;
constexpr int32_t ELASTIQUE_ERR_INVALID_TIME_RATIO = 7001002;
constexpr int32_t ELASTIQUE_ERR_INVALID_PITCH_RATIO = 7001003;

// True for a known mode; otherwise sets it to the lowest (with the flag) or
// the highest quality and returns false.
bool elastiqueValidMode(int32_t& mode, bool fallbackToLowest);

int32_t elastiqueProCreateInstance(ElastiqueHandle& instance, int32_t outBlockFrames,
                                   int32_t channels, float sampleRate, int32_t mode);
void elastiqueProDestroyInstance(ElastiqueHandle& instance);
// Input frames to supply for the next block of the creation size.
int32_t elastiqueProGetFramesNeeded(ElastiqueHandle instance);
// Input frames for an output block of outFrames (at most the creation size);
// the next ProcessData call writes that many frames.
int32_t elastiqueProGetFramesNeededOpt(ElastiqueHandle instance, int32_t outFrames);
int32_t elastiqueProProcessData(ElastiqueHandle instance, const float* const* inputs,
                                int32_t inputFrames, float* const* outputs);
// Drains what the instance still holds at the end of a stream, at most one
// block (of the size last asked for) per call; the frames written per channel.
int32_t elastiqueProFlushBuffer(ElastiqueHandle instance, float* const* outputs);
void elastiqueProReset(ElastiqueHandle instance);
// stretch = output duration / input duration; pitch = frequency factor.
int32_t elastiqueProSetStretchPitchQFactor(ElastiqueHandle instance, float stretch, float& pitch,
                                           int32_t pitchSync);
