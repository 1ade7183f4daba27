#pragma once

// Systems with their solution sets, ranks and reduced forms computed independently (exact
// rational elimination in sympy), in the three display modes: what the command line and the
// window's linear system tab must both show.

#include <array>

struct SystemCase {
    const char* name;
    const char* a; // rows of tab-separated cells
    const char* b;
    const char* sentence;
    std::array<const char*, 3> solution; // [X0 | V] in auto, custom:6,4, fractions; "": none
    int rank;                            // of [A|B]
    std::array<const char*, 3> reduced;  // the reduced row echelon form of [A|B]
};

inline const std::array<const char*, 3> kFormats = {"auto", "custom:6,4", "fractions"};

// Generated once from the independent computation; do not edit by hand.
inline const SystemCase kSystems[] = {
    {"Unique",
     "2\t1\n1\t3\n",
     "3\n5\n",
     "Układ ma dokładnie jedno rozwiązanie.",
     {"0.8\n1.4\n", "0.800000\n1.400000\n", "4/5\n7/5\n"},
     2,
     {"1\t0\t0.8\n0\t1\t1.4\n", "1.000000\t0.000000\t0.800000\n0.000000\t1.000000\t1.400000\n",
      "1\t0\t4/5\n0\t1\t7/5\n"}},
    {"Inconsistent",
     "1\t1\n1\t1\n",
     "1\n2\n",
     "Układ jest sprzeczny: rząd A = 1, rząd [A|B] = 2.",
     {"", "", ""},
     2,
     {"1\t1\t0\n0\t0\t1\n", "1.000000\t1.000000\t0.000000\n0.000000\t0.000000\t1.000000\n",
      "1\t1\t0\n0\t0\t1\n"}},
    {"Underdetermined",
     "1\t2\t3\n4\t5\t6\n",
     "1\n1\n",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1.",
     {"-1\t1\n1\t-2\n0\t1\n", "-1.000000\t1.000000\n1.000000\t-2.000000\n0.000000\t1.000000\n",
      "-1\t1\n1\t-2\n0\t1\n"},
     2,
     {"1\t0\t-1\t-1\n0\t1\t2\t1\n",
      "1.000000\t0.000000\t-1.000000\t-1.000000\n0.000000\t1.000000\t2.000000\t1.000000\n",
      "1\t0\t-1\t-1\n0\t1\t2\t1\n"}},
    {"OverdeterminedConsistent",
     "1\t1\n1\t-1\n2\t0\n",
     "2\n0\n2\n",
     "Układ ma dokładnie jedno rozwiązanie.",
     {"1\n1\n", "1.000000\n1.000000\n", "1\n1\n"},
     2,
     {"1\t0\t1\n0\t1\t1\n0\t0\t0\n",
      "1.000000\t0.000000\t1.000000\n0.000000\t1.000000\t1.000000\n0.000000\t0.000000\t0.000000\n",
      "1\t0\t1\n0\t1\t1\n0\t0\t0\n"}},
    {"ZeroMatrix",
     "0\t0\n0\t0\n",
     "0\n0\n",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + t2·v2.",
     {"0\t1\t0\n0\t0\t1\n", "0.000000\t1.000000\t0.000000\n0.000000\t0.000000\t1.000000\n",
      "0\t1\t0\n0\t0\t1\n"},
     0,
     {"0\t0\t0\n0\t0\t0\n", "0.000000\t0.000000\t0.000000\n0.000000\t0.000000\t0.000000\n",
      "0\t0\t0\n0\t0\t0\n"}},
    {"OneEquation",
     "1\t2\t3\n",
     "6\n",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + t2·v2.",
     {"6\t-2\t-3\n0\t1\t0\n0\t0\t1\n",
      "6.000000\t-2.000000\t-3.000000\n0.000000\t1.000000\t0.000000\n0.000000\t0.000000\t1."
      "000000\n",
      "6\t-2\t-3\n0\t1\t0\n0\t0\t1\n"},
     1,
     {"1\t2\t3\t6\n", "1.000000\t2.000000\t3.000000\t6.000000\n", "1\t2\t3\t6\n"}},
    {"FourFreeUnknowns",
     "1\t1\t1\t1\t1\n",
     "1\n",
     "Układ ma nieskończenie wiele rozwiązań: x = x0 + t1·v1 + … + t4·v4.",
     {"1\t-1\t-1\t-1\t-1\n0\t1\t0\t0\t0\n0\t0\t1\t0\t0\n0\t0\t0\t1\t0\n0\t0\t0\t0\t1\n",
      "1.000000\t-1.000000\t-1.000000\t-1.000000\t-1.000000\n0.000000\t1.000000\t0.000000\t0."
      "000000\t0.000000\n0.000000\t0.000000\t1.000000\t0.000000\t0.000000\n0.000000\t0.000000\t0."
      "000000\t1.000000\t0.000000\n0.000000\t0.000000\t0.000000\t0.000000\t1.000000\n",
      "1\t-1\t-1\t-1\t-1\n0\t1\t0\t0\t0\n0\t0\t1\t0\t0\n0\t0\t0\t1\t0\n0\t0\t0\t0\t1\n"},
     1,
     {"1\t1\t1\t1\t1\t1\n", "1.000000\t1.000000\t1.000000\t1.000000\t1.000000\t1.000000\n",
      "1\t1\t1\t1\t1\t1\n"}},
    {"SeveralRightHandSides",
     "1\t2\n3\t4\n",
     "1\t0\n0\t1\n",
     "Układ ma dokładnie jedno rozwiązanie.",
     {"-2\t1\n1.5\t-0.5\n", "-2.000000\t1.000000\n1.500000\t-0.500000\n", "-2\t1\n3/2\t-1/2\n"},
     2,
     {"1\t0\t-2\t1\n0\t1\t1.5\t-0.5\n",
      "1.000000\t0.000000\t-2.000000\t1.000000\n0.000000\t1.000000\t1.500000\t-0.500000\n",
      "1\t0\t-2\t1\n0\t1\t3/2\t-1/2\n"}},
    {"SecondRightHandSideInconsistent",
     "1\t1\n2\t2\n",
     "1\t1\n2\t3\n",
     "Układ jest sprzeczny: rząd A = 1, rząd [A|B] = 2. Pierwsza sprzeczna prawa strona: kolumna 2 "
     "macierzy B.",
     {"", "", ""},
     2,
     {"1\t1\t1\t0\n0\t0\t0\t1\n",
      "1.000000\t1.000000\t1.000000\t0.000000\n0.000000\t0.000000\t0.000000\t1.000000\n",
      "1\t1\t1\t0\n0\t0\t0\t1\n"}},
    {"DecimalsAndFractions",
     "0.1\t1/3\n2\t0.5\n",
     "1\n1/7\n",
     "Układ ma dokładnie jedno rozwiązanie.",
     {"-0.733590733590734\n3.22007722007722\n", "-0.733600\n3.220000\n", "-190/259\n834/259\n"},
     2,
     {"1\t0\t-0.733590733590734\n0\t1\t3.22007722007722\n",
      "1.000000\t0.000000\t-0.733600\n0.000000\t1.000000\t3.220000\n",
      "1\t0\t-190/259\n0\t1\t834/259\n"}},
};
