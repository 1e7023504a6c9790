//# allFunctionsCalledOnLoad
// (The line above asks Chromium to compile every function of cribbage.js as
// the script streams in, off the main thread: nearly all of them run before
// the game's first frame, and each would otherwise be compiled on first call.)
