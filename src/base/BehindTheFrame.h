#pragma once

/// For a thread of background work (decoding pictures, loading files) that shares the cores with the frame loop. With
/// as many such threads as cores, one that is running when the frame's own threads wake keeps its core for the rest
/// of the scheduler's slice (4 ms here), and the frame waits for it. Called from the thread itself, it lowers that
/// thread's priority to the lowest, so that the frame's threads take the core back at once when they wake; while
/// the frame loop sleeps between frames the thread has the core as before. Where the system refuses, it runs as it
/// was. It is for a thread that only ever works ahead: a program without the privilege to raise a priority (a
/// player's) cannot give the thread its priority back, so what a frame waits for goes to a thread never lowered.
namespace behindTheFrame {

void lowerThisThread();

/// The priority (the system's niceness, 0 unless changed, 19 the lowest) of the calling thread.
int priorityOfThisThread();

}  // namespace behindTheFrame
