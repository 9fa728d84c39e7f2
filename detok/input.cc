/*
 * Reports input that ended too soon, with the stream's position.
 */
#include "detok/input.h"

#include "context/listing.h"
#include "context/settings.h"

void ReportEndOfInput(CGenFile& stream) {
  // Through uint32_t, a position of -1 prints as FFFFFFFF.
  Settings().output->Printf("***Unexpected end of file. (%04lX)\n",
                            static_cast<unsigned long>(static_cast<uint32_t>(stream.GetPosition())));
}
