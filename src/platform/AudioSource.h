#pragma once
// What an audio output plays: something that fills blocks of interleaved
// stereo frames (left, right), each value in [-1, 1], at the output's rate.
// Outputs call it on their own thread; it must not wait long or allocate.

class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void mix(float* interleavedStereo, int frames) = 0;
};
