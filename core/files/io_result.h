// The per-thread input/output result of the program's file layer: 0 when the
// last file step went well, else a DOS error code. Each step that fails sets
// it; a check reads it and so clears it.
#pragma once

// Reads and clears the result.
int IOResult();
void SetIOResult(int code);
// The DOS error code of a C library errno value.
int DosErrorOfErrno(int error);
// Sets the result from errno.
void SetIOResultFromErrno();
