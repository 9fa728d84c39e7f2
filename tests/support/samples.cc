#include "support/samples.h"

#include "support/disk_builder.h"

namespace fixture {

namespace {

// Turbo Basic tokens used by the sieve.
enum {
  kTbCls = 0x60,
  kTbWhile = 0x3E,
  kTbWend = 0x3F,
  kTbEndif = 0x41,
  kTbProc = 0x4F,
  kTbExec = 0x50,
  kTbEndproc = 0x51,
  kTbHexStr = 0x5B,
  kTbZero = 0x66,
  kTbOne = 0x67,
};

}  // namespace

const char kLanderListing[] =
    "10 REM *** LUNAR LANDER ***\n"
    "20 REM Burn fuel to land softly.\n"
    "30 DIM NAME$(20),HIST(10)\n"
    "40 GRAPHICS 0:PRINT \"LUNAR LANDER\":PRINT \n"
    "50 PRINT \"YOUR NAME\";:INPUT NAME$\n"
    "60 H=1000:V=-50:F=150:T=0\n"
    "70 PRINT \"T=\";T;\"  H=\";H;\"  V=\";V;\"  FUEL=\";F\n"
    "80 PRINT \"BURN (0-30)\";:INPUT B\n"
    "90 IF B<0 OR B>30 THEN 80\n"
    "100 IF B>F THEN B=F\n"
    "110 F=F-B:V=V+B/2-1.62:H=H+V\n"
    "120 IF T<=10 THEN HIST(T)=B\n"
    "130 T=T+1\n"
    "140 IF H>0 THEN 70\n"
    "150 PRINT :PRINT \"TOUCHDOWN AT \";-V;\" M/S\"\n"
    "160 IF V>-10 THEN PRINT \"WELL DONE, \";NAME$;\"!\":GOTO 180\n"
    "170 PRINT \"THE NEW CRATER IS \";INT(-V/3);\" M DEEP\"\n"
    "180 PRINT \"BURNS:\";\n"
    "190 FOR I=0 TO T-1\n"
    "200 IF I<=10 THEN PRINT \" \";HIST(I);\n"
    "210 NEXT I\n"
    "220 PRINT :PRINT \"THE FIRST LANDING:\"\n"
    "230 RESTORE 300\n"
    "240 READ Y,D:PRINT \"JULY \";D;\", \";Y\n"
    "250 END \n"
    "300 DATA 1969,20\n";

namespace {

Program Lander() {
  enum { NAME, HIST, H, V, F, T, B, I, Y, D };
  Program p;
  p.names = {"NAME$", "HIST(", "H", "V", "F", "T", "B", "I", "Y", "D"};
  p.values = {StringVar(0x80, NAME, 0, 0, 0), ArrayVar(0x40, HIST, 0, 0, 0)};
  for (int v = H; v <= D; ++v) p.values.push_back(Scalar(v, "0"));
  const Bytes assign = Op(kAssignNum);
  p.lines = {
      Line(10, {Text(kRem, "*** LUNAR LANDER ***")}),
      Line(20, {Text(kRem, "Burn fuel to land softly.")}),
      Line(30, {S(kDim, Var(NAME) + Op(kDimStrParen) + Num("20") + Op(kCloseParen) + Op(kComma) + Var(HIST) +
                            Op(kDimParen) + Num("10") + Op(kCloseParen))}),
      Line(40, {S(kGraphics, Num("0")), S(kPrint, Str("LUNAR LANDER")), S(kPrint)}),
      Line(50, {S(kPrint, Str("YOUR NAME") + Op(kSemicolon)), S(kInput, Var(NAME))}),
      Line(60, {S(kImpliedLet, Var(H) + assign + Num("1000")),
                S(kImpliedLet, Var(V) + assign + Op(kUnaryMinus) + Num("50")),
                S(kImpliedLet, Var(F) + assign + Num("150")), S(kImpliedLet, Var(T) + assign + Num("0"))}),
      Line(70, {S(kPrint, Str("T=") + Op(kSemicolon) + Var(T) + Op(kSemicolon) + Str("  H=") +
                              Op(kSemicolon) + Var(H) + Op(kSemicolon) + Str("  V=") + Op(kSemicolon) +
                              Var(V) + Op(kSemicolon) + Str("  FUEL=") + Op(kSemicolon) + Var(F))}),
      Line(80, {S(kPrint, Str("BURN (0-30)") + Op(kSemicolon)), S(kInput, Var(B))}),
      Line(90, {S(kIf, Var(B) + Op(kLess) + Num("0") + Op(kOr) + Var(B) + Op(kGreater) + Num("30") +
                           Op(kThen) + Num("80"))}),
      Line(100, {IfThen(Var(B) + Op(kGreater) + Var(F)), S(kImpliedLet, Var(B) + assign + Var(F))}),
      Line(110, {S(kImpliedLet, Var(F) + assign + Var(F) + Op(kMinus) + Var(B)),
                 S(kImpliedLet, Var(V) + assign + Var(V) + Op(kPlus) + Var(B) + Op(kDivide) + Num("2") +
                                    Op(kMinus) + Num("1.62")),
                 S(kImpliedLet, Var(H) + assign + Var(H) + Op(kPlus) + Var(V))}),
      Line(120, {IfThen(Var(T) + Op(kLessEq) + Num("10")),
                 S(kImpliedLet, Var(HIST) + Op(kArrayParen) + Var(T) + Op(kCloseParen) + assign + Var(B))}),
      Line(130, {S(kImpliedLet, Var(T) + assign + Var(T) + Op(kPlus) + Num("1"))}),
      Line(140, {S(kIf, Var(H) + Op(kGreater) + Num("0") + Op(kThen) + Num("70"))}),
      Line(150, {S(kPrint), S(kPrint, Str("TOUCHDOWN AT ") + Op(kSemicolon) + Op(kUnaryMinus) + Var(V) +
                                          Op(kSemicolon) + Str(" M/S"))}),
      Line(160, {IfThen(Var(V) + Op(kGreater) + Op(kUnaryMinus) + Num("10")),
                 S(kPrint, Str("WELL DONE, ") + Op(kSemicolon) + Var(NAME) + Op(kSemicolon) + Str("!")),
                 S(kGoto, Num("180"))}),
      Line(170, {S(kPrint, Str("THE NEW CRATER IS ") + Op(kSemicolon) + Op(kIntFn) + Op(kFnParen) +
                               Op(kUnaryMinus) + Var(V) + Op(kDivide) + Num("3") + Op(kCloseParen) +
                               Op(kSemicolon) + Str(" M DEEP"))}),
      Line(180, {S(kPrint, Str("BURNS:") + Op(kSemicolon))}),
      Line(190, {S(kFor, Var(I) + assign + Num("0") + Op(kTo) + Var(T) + Op(kMinus) + Num("1"))}),
      Line(200, {IfThen(Var(I) + Op(kLessEq) + Num("10")),
                 S(kPrint, Str(" ") + Op(kSemicolon) + Var(HIST) + Op(kArrayParen) + Var(I) +
                               Op(kCloseParen) + Op(kSemicolon))}),
      Line(210, {S(kNext, Var(I))}),
      Line(220, {S(kPrint), S(kPrint, Str("THE FIRST LANDING:"))}),
      Line(230, {S(kRestore, Num("300"))}),
      Line(240, {S(kRead, Var(Y) + Op(kComma) + Var(D)),
                 S(kPrint, Str("JULY ") + Op(kSemicolon) + Var(D) + Op(kSemicolon) + Str(", ") +
                               Op(kSemicolon) + Var(Y))}),
      Line(250, {S(kEnd)}),
      Line(300, {Text(kData, "1969,20")}),
  };
  p.immediate = {Line(32768, {S(kSave, Str("D:LANDER.BAS"))})};
  return p;
}

}  // namespace

Bytes LanderProgram() { return Lander().Build(); }

const char kPrimesListing[] =
    "10 REM Sieve of Eratosthenes\n"
    "20 DIM P(100)\n"
    "30 CLS :POKE $2C6,$94\n"
    "40 EXEC SIEVE\n"
    "50 EXEC SHOW\n"
    "60 END \n"
    "100 PROC SIEVE\n"
    "110 FOR I=2 TO 10\n"
    "120 IF P(I)=0\n"
    "130 J=I*I\n"
    "140 WHILE J<=100\n"
    "150 P(J)=1:J=J+I\n"
    "160 WEND \n"
    "170 ENDIF \n"
    "180 NEXT I\n"
    "190 ENDPROC \n"
    "200 PROC SHOW\n"
    "210 N=%0\n"
    "220 FOR I=2 TO 100\n"
    "230 IF P(I)=%0 THEN PRINT I;\" \";:N=N+%1\n"
    "240 NEXT I\n"
    "250 PRINT :PRINT N;\" primes below 100 ($\";HEX$(N);\")\"\n"
    "260 ENDPROC \n";

const char kPrimesListForm[] =
    "10 REM Sieve of Eratosthenes\n"
    "20 DIM P(100)\n"
    "30 CLS :POKE $02C6,$94\n"
    "40 EXEC SIEVE\n"
    "50 EXEC SHOW\n"
    "60 END \n"
    "100 PROC SIEVE\n"
    "110   FOR I=2 TO 10\n"
    "120     IF P(I)=0\n"
    "130       J=I*I\n"
    "140       WHILE J<=100\n"
    "150         P(J)=1:J=J+I\n"
    "160       WEND \n"
    "170     ENDIF \n"
    "180   NEXT I\n"
    "190 ENDPROC \n"
    "200 PROC SHOW\n"
    "210   N=%0\n"
    "220   FOR I=2 TO 100\n"
    "230     IF P(I)=%0 THEN PRINT I;\" \";:N=N+%1\n"
    "240   NEXT I\n"
    "250   PRINT :PRINT N;\" primes below 100 ($\";HEX$(N);\")\"\n"
    "260 ENDPROC \n";

namespace {

Program Primes() {
  enum { P, SIEVE, SHOW, I, J, N };
  Program p;
  p.names = {"P(", "SIEVE", "SHOW", "I", "J", "N"};
  p.values = {ArrayVar(0x40, P, 0, 0, 0),
              RawValue(0xC0, SIEVE, Bytes(6, 0)),
              RawValue(0xC0, SHOW, Bytes(6, 0)),
              Scalar(I, "0"),
              Scalar(J, "0"),
              Scalar(N, "0")};
  const Bytes assign = Op(kAssignNum);
  const Bytes pOf = Var(P) + Op(kArrayParen);
  p.lines = {
      Line(10, {Text(kRem, "Sieve of Eratosthenes")}),
      Line(20, {S(kDim, Var(P) + Op(kDimParen) + Num("100") + Op(kCloseParen))}),
      Line(30, {S(kTbCls), S(kPoke, HexNum("710") + Op(kComma) + HexNum("148"))}),
      Line(40, {S(kTbExec, Var(SIEVE))}),
      Line(50, {S(kTbExec, Var(SHOW))}),
      Line(60, {S(kEnd)}),
      Line(100, {S(kTbProc, Var(SIEVE))}),
      Line(110, {S(kFor, Var(I) + assign + Num("2") + Op(kTo) + Num("10"))}),
      Line(120, {S(kIf, pOf + Var(I) + Op(kCloseParen) + Op(kEqual) + Num("0"))}),
      Line(130, {S(kImpliedLet, Var(J) + assign + Var(I) + Op(kTimes) + Var(I))}),
      Line(140, {S(kTbWhile, Var(J) + Op(kLessEq) + Num("100"))}),
      Line(150, {S(kImpliedLet, pOf + Var(J) + Op(kCloseParen) + assign + Num("1")),
                 S(kImpliedLet, Var(J) + assign + Var(J) + Op(kPlus) + Var(I))}),
      Line(160, {S(kTbWend)}),
      Line(170, {S(kTbEndif)}),
      Line(180, {S(kNext, Var(I))}),
      Line(190, {S(kTbEndproc)}),
      Line(200, {S(kTbProc, Var(SHOW))}),
      Line(210, {S(kImpliedLet, Var(N) + assign + Op(kTbZero))}),
      Line(220, {S(kFor, Var(I) + assign + Num("2") + Op(kTo) + Num("100"))}),
      Line(230, {IfThen(pOf + Var(I) + Op(kCloseParen) + Op(kEqual) + Op(kTbZero)),
                 S(kPrint, Var(I) + Op(kSemicolon) + Str(" ") + Op(kSemicolon)),
                 S(kImpliedLet, Var(N) + assign + Var(N) + Op(kPlus) + Op(kTbOne))}),
      Line(240, {S(kNext, Var(I))}),
      Line(250, {S(kPrint), S(kPrint, Var(N) + Op(kSemicolon) + Str(" primes below 100 ($") + Op(kSemicolon) +
                                          Op(kTbHexStr) + Op(kFnParen) + Var(N) + Op(kCloseParen) +
                                          Op(kSemicolon) + Str(")"))}),
      Line(260, {S(kTbEndproc)}),
  };
  p.immediate = {Line(32768, {S(kSave, Str("D:PRIMES.BAS"))})};
  return p;
}

}  // namespace

Bytes PrimesProgram() { return Primes().Build(); }

// The bytes as typed on the Atari: inverse letters and spaces, line pieces,
// a clear-screen code.
const char kTitleListing[] =
    "10 REM \xD3\xD4\xC1\xD2\xA0\xD2\xC1\xC9\xC4 title screen\n"
    "20 GRAPHICS 0:POKE 752,1:PRINT \"\x7D\"\n"
    "30 PRINT \"\x11\x12\x12\x12\x12\x12\x12\x12\x12\x12\x12\x12\x05\"\n"
    "40 PRINT \"|\xA0\xD3\xD4\xC1\xD2\xA0\xD2\xC1\xC9\xC4\xA0|\"\n"
    "50 PRINT \"\x1A\x12\x12\x12\x12\x12\x12\x12\x12\x12\x12\x12\x03\"\n"
    "60 PRINT \"\x14\x14\x14 LIVES  \x99\xA0\xA0\xA0\x19 FUEL\"\n"
    "70 PRINT \"PRESS \xD3\xD4\xC1\xD2\xD4\"\n"
    "80 IF PEEK(53279)<>6 THEN 80\n"
    "90 RUN \"D:RAID.BAS\"\n";

namespace {

Program Title() {
  const std::string title = "\xD3\xD4\xC1\xD2\xA0\xD2\xC1\xC9\xC4";  // STAR RAID in inverse
  const std::string line(11, '\x12');
  Program p;
  p.lines = {
      Line(10, {Text(kRem, title + " title screen")}),
      Line(20,
           {S(kGraphics, Num("0")), S(kPoke, Num("752") + Op(kComma) + Num("1")), S(kPrint, Str("\x7D"))}),
      Line(30, {S(kPrint, Str("\x11" + line + "\x05"))}),
      Line(40, {S(kPrint, Str("|\xA0" + title + "\xA0|"))}),
      Line(50, {S(kPrint, Str("\x1A" + line + "\x03"))}),
      Line(60, {S(kPrint, Str("\x14\x14\x14 LIVES  \x99\xA0\xA0\xA0\x19 FUEL"))}),
      Line(70, {S(kPrint, Str("PRESS \xD3\xD4\xC1\xD2\xD4"))}),
      Line(80, {S(kIf, Op(kPeekFn) + Op(kFnParen) + Num("53279") + Op(kCloseParen) + Op(kNotEq) + Num("6") +
                           Op(kThen) + Num("80"))}),
      Line(90, {S(kRun, Str("D:RAID.BAS"))}),
  };
  p.immediate = {Line(32768, {S(kSave, Str("D:TITLE.BAS"))})};
  return p;
}

}  // namespace

Bytes TitleProgram() { return Title().Build(); }

namespace {

// The program with its name table where SAVE puts it.
Bytes Saved(Program program) {
  program.vntAddress = 0x0100;
  return program.Build();
}

}  // namespace

const char kSampleDiskReadme[] =
    "Listomat sample disk.\x9B"
    "TITLE.BAS: a title screen, Atari BASIC.\x9B"
    "DEMOS/LANDER.BAS: a moon landing game, Atari BASIC.\x9B"
    "DEMOS/PRIMES.TUR: a prime sieve, Turbo Basic.\x9B";

Bytes SampleDisk() {
  Dos2Disk d;
  d.disk.Sector(1)[0] = 'M';
  d.AddFile("README.TXT", Ascii(kSampleDiskReadme));
  d.AddFile("TITLE.BAS", Saved(Title()));
  const uint32_t demos = d.AddDirectory("DEMOS");
  d.AddFile("LANDER.BAS", Saved(Lander()), 0x42, demos);
  d.AddFile("PRIMES.TUR", Saved(Primes()), 0x42, demos);
  d.WriteVtoc(true);
  return d.disk.Atr();
}

Program ThreeLinesProgram() {
  Program p;
  p.names = {"A"};
  p.values = {Scalar(0, "1")};
  p.lines = {Line(10, {S(kPrint, Var(0))}), Line(20, {S(kPrint, Str("HI"))}), Line(30, {S(kEnd)})};
  return p;
}

Bytes Cut(Bytes bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

}  // namespace fixture
