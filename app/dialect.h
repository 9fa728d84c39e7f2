// The BASICs that saved a program; the number is the row of its token tables.
#pragma once

enum Dialect {
  AtariBasic = 0,
  TurboBasic = 1,
  BasicXL = 2,
  BasicXE = 3,
  BasicXEExtended = 4,  // BASIC XE saved with extended-memory banks; set from the header
};
