// The comping side of the bass and comping generation loop: the piano,
// guitar and strings tracks' headers and count-in, each chunk's comping with
// the sheet's rests and shots, bar closes, the ending and closing bytes.
#pragma once

void WriteCompHeadersAndCountIn();
void WriteCompChunks();
void WriteAUserCompChunk();
void InnerWriteAUserCompChunk();
void CloseCompBar();
void WriteEndingCompChunks();
void WriteCompClosingBytes();
void FinalHolds();
