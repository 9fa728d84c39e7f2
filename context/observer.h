// Told every token the decoders read: a pass that judges a program instead
// of listing it watches through this.
#pragma once

class CTokenObserver {
 public:
  virtual ~CTokenObserver() {}
  // A statement token, and for BASIC XL's 0x5A the byte read after it
  // (otherwise -1).
  virtual void Statement(int token, int extension) = 0;
  // An operand token, before the data that belongs to it.
  virtual void Operand(int token) = 0;
};
