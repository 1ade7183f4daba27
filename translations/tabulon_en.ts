<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>StepsWindow</name>
    <message>
        <source>Krok %1: </source>
        <translation>Step %1: </translation>
    </message>
    <message>
        <source>Kroki obliczeń</source>
        <translation>Computation steps</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Kopiuj jako LaTeX</source>
        <translation>Copy as LaTeX</translation>
    </message>
    <message>
        <source>Zapisz jako PDF…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Drukuj…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Zamknij</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Zapisz kroki obliczeń jako PDF</source>
        <translation>Save the computation steps as PDF</translation>
    </message>
    <message>
        <source>kroki.pdf</source>
        <translation>steps.pdf</translation>
    </message>
    <message>
        <source>Kroki obliczeń – %1</source>
        <translation>Computation steps – %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Wyznacznik</source>
        <translation>Determinant</translation>
    </message>
    <message>
        <source>Transponowanie</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <source>Odwracanie</source>
        <translation>Inverse</translation>
    </message>
    <message>
        <source>Mnożenie</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Układ równań</source>
        <translation>Linear system</translation>
    </message>
    <message>
        <source>Rozmiar macierzy :</source>
        <translation>Matrix size :</translation>
    </message>
    <message>
        <source>&amp;Oblicz wyznacznik</source>
        <translation>&amp;Compute det A</translation>
    </message>
    <message>
        <source>Rozmiar macierzy A</source>
        <translation>Size of matrix A</translation>
    </message>
    <message>
        <source>&amp;Transponowanie</source>
        <translation>&amp;Transpose</translation>
    </message>
    <message>
        <source>O&amp;dwróć macierz</source>
        <translation>&amp;Invert matrix</translation>
    </message>
    <message>
        <source>Rozmiary macierzy : </source>
        <translation>Matrix sizes : </translation>
    </message>
    <message>
        <source>Macierz A : </source>
        <translation>Matrix A : </translation>
    </message>
    <message>
        <source>Macierz B : </source>
        <translation>Matrix B : </translation>
    </message>
    <message>
        <source>Macierz A*B : </source>
        <translation>Matrix A*B : </translation>
    </message>
    <message>
        <source>&amp;Mnożenie</source>
        <translation>&amp;Multiply</translation>
    </message>
    <message>
        <source>Ustawienia programu</source>
        <translation>Program settings</translation>
    </message>
    <message>
        <source>o programie</source>
        <translation>about</translation>
    </message>
    <message>
        <source>Odnośnik: otwiera okno</source>
        <translation>Link: opens a window</translation>
    </message>
    <message>
        <source>Wczytaj macierz z pliku</source>
        <translation>Load matrix from file</translation>
    </message>
    <message>
        <source>Zapisz macierz do pliku</source>
        <translation>Save matrix to file</translation>
    </message>
    <message>
        <source>Przenieś wartości macierzy do</source>
        <translation>Move matrix values to</translation>
    </message>
    <message>
        <source>Obliczania wyznacznika</source>
        <translation>Determinant</translation>
    </message>
    <message>
        <source>Transponowania macierzy</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <source>Odwracania macierzy</source>
        <translation>Inverse</translation>
    </message>
    <message>
        <source>Mnożenia macierzy</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Układu równań</source>
        <translation>Linear system</translation>
    </message>
    <message>
        <source>Wyczyść macierz</source>
        <translation>Clear matrix</translation>
    </message>
    <message>
        <source>Macierz A</source>
        <translation>Matrix A</translation>
    </message>
    <message>
        <source>Macierz B</source>
        <translation>Matrix B</translation>
    </message>
    <message>
        <source>Kopiuj</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Wklej</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Pokaż kroki</source>
        <translation>Show steps</translation>
    </message>
    <message>
        <source>Pomoc</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Liczba równań m: wierszy macierzy A i B</source>
        <translation>Number of equations m: rows of matrices A and B</translation>
    </message>
    <message>
        <source>Liczba niewiadomych n: kolumn macierzy A</source>
        <translation>Number of unknowns n: columns of matrix A</translation>
    </message>
    <message>
        <source>Liczba prawych stron k: kolumn macierzy B</source>
        <translation>Number of right-hand sides k: columns of matrix B</translation>
    </message>
    <message>
        <source>Układ A·X = B</source>
        <translation>System A·X = B</translation>
    </message>
    <message>
        <source>W postaci schodkowej kolumny z elementem wiodącym mają znak *</source>
        <translation>In the echelon form the pivot columns are marked with *</translation>
    </message>
    <message>
        <source>&amp;Rozwiąż układ</source>
        <translation>&amp;Solve the system</translation>
    </message>
    <message>
        <source>Rząd i &amp;postać schodkowa</source>
        <translation>Rank and &amp;echelon form</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>o programie</source>
        <translation>about</translation>
    </message>
    <message>
        <source>Autor programu :</source>
        <translation>Author :</translation>
    </message>
    <message>
        <source>Opis programu :</source>
        <translation>About the program :</translation>
    </message>
    <message>
        <source>Zespół Tabulon</source>
        <translation>The Tabulon team</translation>
    </message>
    <message>
        <source>Darmowy do użytku niekomercyjnego. © Zespół Tabulon</source>
        <translation>Free for non-commercial use. © The Tabulon team</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Całkowita długość wyświetlanej liczby w wynikach oliczeń</source>
        <translation>Total length of a number shown in the results</translation>
    </message>
    <message>
        <source>Ilość wyświetlanych liczb po przecinku</source>
        <translation>Number of digits shown after the decimal point</translation>
    </message>
    <message>
        <source>Ustawienia programu</source>
        <translation>Program settings</translation>
    </message>
    <message>
        <source>Wyświetlanie wartości w macierzach : </source>
        <translation>Values in matrices : </translation>
    </message>
    <message>
        <source>Automatyczne</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Dostosowane</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Ułamki zwykłe (wynik dokładny)</source>
        <translation>Fractions (exact result)</translation>
    </message>
    <message>
        <source>Ilośc znaków :</source>
        <translation>Length :</translation>
    </message>
    <message>
        <source>Dokładność :</source>
        <translation>Precision :</translation>
    </message>
    <message>
        <source>Anuluj</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Max rozmiar macierzy : </source>
        <translation>Max matrix size : </translation>
    </message>
    <message>
        <source>Sprawdanie nowej wersji programu przy starcie</source>
        <translation>Check for a new version at start-up</translation>
    </message>
    <message>
        <source>Przywracaj macierze po uruchomieniu</source>
        <translation>Restore the matrices at start-up</translation>
    </message>
    <message>
        <source>Ilośc znaków</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Dokładność</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Max rozmiar macierzy</source>
        <translation>Max matrix size</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Język :</source>
        <translation>Language :</translation>
    </message>
    <message>
        <source>automatyczny</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Język</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Nowy język obowiązuje od następnego uruchomienia programu.</source>
        <translation>A new language applies from the program&apos;s next start.</translation>
    </message>
</context>
<context>
    <name>Tabulon</name>
    <message>
        <source>stopień macierzy %1</source>
        <translation>order of matrix %1</translation>
    </message>
    <message>
        <source>wierszy macierzy %1</source>
        <translation>rows of matrix %1</translation>
    </message>
    <message>
        <source>kolumn macierzy %1</source>
        <translation>columns of matrix %1</translation>
    </message>
    <message>
        <source> i </source>
        <translation> and </translation>
    </message>
    <message>
        <source>liczba </source>
        <translation>number of </translation>
    </message>
    <message>
        <source>Macierz %1, %2 × %3</source>
        <translation>Matrix %1, %2 × %3</translation>
    </message>
    <message>
        <source>Wiersz %1, kolumna %2</source>
        <translation>Row %1, column %2</translation>
    </message>
    <message>
        <source>Macierz do wpisania</source>
        <translation>Matrix to fill in</translation>
    </message>
    <message>
        <source>Wynik obliczenia</source>
        <translation>Result of the computation</translation>
    </message>
    <message>
        <source>Za mało pamięci: %1; macierze pozostały bez zmian.</source>
        <translation>Out of memory: %1; the matrices are unchanged.</translation>
    </message>
    <message>
        <source>Pliki tekstowe (*.txt) (*.txt)</source>
        <translation>Text files (*.txt) (*.txt)</translation>
    </message>
    <message>
        <source>Wszystkie pliki (*.*) (*)</source>
        <translation>All files (*.*) (*)</translation>
    </message>
    <message>
        <source>Trwa obliczanie…</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>Przerwij</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>nie zapisano zmiany komórki</source>
        <translation>the cell was not changed</translation>
    </message>
    <message>
        <source>Pasek rozmiaru macierzy</source>
        <translation>Matrix size bar</translation>
    </message>
    <message>
        <source>nie wklejono tekstu</source>
        <translation>the text was not pasted</translation>
    </message>
    <message>
        <source>nie wyczyszczono komórek</source>
        <translation>the cells were not cleared</translation>
    </message>
    <message>
        <source>nie wczytano pliku</source>
        <translation>the file was not loaded</translation>
    </message>
    <message>
        <source>nie cofnięto zmiany</source>
        <translation>the change was not undone</translation>
    </message>
    <message>
        <source>nie przywrócono zmiany</source>
        <translation>the change was not redone</translation>
    </message>
    <message>
        <source>nie skopiowano komórek</source>
        <translation>the cells were not copied</translation>
    </message>
    <message>
        <source>nie skopiowano wyniku</source>
        <translation>the result was not copied</translation>
    </message>
    <message>
        <source>nie zapisano pliku</source>
        <translation>the file was not saved</translation>
    </message>
    <message>
        <source>nie przeniesiono wartości macierzy</source>
        <translation>the matrix values were not moved</translation>
    </message>
    <message>
        <source>nie wyczyszczono macierzy</source>
        <translation>the matrix was not cleared</translation>
    </message>
    <message>
        <source>nie zmieniono rozmiaru macierzy</source>
        <translation>the matrix size was not changed</translation>
    </message>
    <message>
        <source>nie obliczono wyniku</source>
        <translation>the result was not computed</translation>
    </message>
    <message>
        <source>nie pokazano kroków obliczeń</source>
        <translation>the working was not shown</translation>
    </message>
    <message>
        <source>nie skopiowano kroków obliczeń</source>
        <translation>the working was not copied</translation>
    </message>
    <message>
        <source>nie zapisano kroków obliczeń</source>
        <translation>the working was not saved</translation>
    </message>
    <message>
        <source>nie wydrukowano kroków obliczeń</source>
        <translation>the working was not printed</translation>
    </message>
    <message>
        <source>nie zapisano ustawień</source>
        <translation>the settings were not saved</translation>
    </message>
    <message>
        <source>nie otwarto okna</source>
        <translation>the window was not opened</translation>
    </message>
    <message>
        <source>nie otwarto menu</source>
        <translation>the menu was not opened</translation>
    </message>
    <message>
        <source>nie obsłużono klawisza</source>
        <translation>the key was not handled</translation>
    </message>
    <message>
        <source>nie obsłużono myszy</source>
        <translation>the mouse was not handled</translation>
    </message>
    <message>
        <source>nie przyjęto upuszczonych danych</source>
        <translation>the dropped data was not taken</translation>
    </message>
    <message>
        <source>nie pokazano podpowiedzi</source>
        <translation>the tooltip was not shown</translation>
    </message>
    <message>
        <source>nie przeniesiono fokusu</source>
        <translation>the focus was not moved</translation>
    </message>
    <message>
        <source>nie wczytano ustawień i macierzy</source>
        <translation>the settings and matrices were not read</translation>
    </message>
    <message>
        <source>nie zachowano macierzy i położenia okna</source>
        <translation>the matrices and the window&apos;s place were not kept</translation>
    </message>
    <message>
        <source>Wyznacznik macierzy A: </source>
        <translation>Determinant of matrix A: </translation>
    </message>
    <message>
        <source>Zwiększ</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>Zmniejsz</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>Użycie:
  tabulon                        okno programu
  tabulon det PLIK               wyznacznik macierzy kwadratowej
  tabulon inv PLIK               macierz odwrotna
  tabulon tr PLIK [--cols C]     macierz transponowana
  tabulon mul A B [--cols-a K]   iloczyn macierzy A*B
  tabulon solve A [B] [--cols C] rozwiązanie układu A·X = B (bez pliku B prawą stroną
                                 jest ostatnia kolumna A): wiersze [x0 | v1 … vd],
                                 opis rozwiązania na standardowym wyjściu błędów
  tabulon rank A [B] [--cols C]  rząd macierzy A (lub [A|B])
  tabulon rref A [B] [--cols C]  zredukowana postać schodkowa macierzy A (lub [A|B])
  tabulon --help | --version

Opcje:
  --format auto|custom:F,D|fractions
                             postać wyników: automatyczna, dostosowana (F ilość znaków
                             0-18, D dokładność 0-15) albo dokładne ułamki; domyślnie
                             z ustawień
  --separator ZNAK           separator dziesiętny; domyślnie z ustawień regionalnych
  --strict                   komórka, która nie jest liczbą, jest błędem danych (kod 2);
                             bez tej opcji liczy się jako 0, a uwaga idzie na
                             standardowe wyjście błędów
  --steps                    najpierw kroki obliczeń (dokładne), potem wiersz &quot;Wynik:&quot;
                             i wynik

PLIK to plik macierzy z jedną wartością w wierszu (jak w oknie programu) albo wiersze
wartości oddzielonych tabulatorami, średnikami lub spacjami; &quot;-&quot; czyta standardowe
wejście. Macierz kwadratowa z jedną wartością w wierszu ma stopień równy pierwiastkowi
z liczby wierszy; dla tr, solve, rank i rref liczbę kolumn A podaje --cols, dla mul
--cols-a. Układy równań, rząd i postać schodkowa są liczone dokładnie.
Jedno wejście może mieć najwyżej 16 MiB; macierz najwyżej 32767 wierszy i kolumn.
Wynik: wiersze wartości oddzielonych tabulatorami.
Kod wyjścia: 0 sukces, 1 obliczenie się nie powiodło lub układ jest sprzeczny, 2 błąd
wywołania lub danych,
130 przerwano klawiszami Ctrl+C.
</source>
        <translation>Usage:
  tabulon                        the program&apos;s window
  tabulon det FILE               determinant of a square matrix
  tabulon inv FILE               inverse matrix
  tabulon tr FILE [--cols C]     transposed matrix
  tabulon mul A B [--cols-a K]   product of matrices A*B
  tabulon solve A [B] [--cols C] solution of the system A·X = B (without a file B the
                                 right-hand side is the last column of A): rows
                                 [x0 | v1 … vd], the solution described on standard error
  tabulon rank A [B] [--cols C]  rank of matrix A (or [A|B])
  tabulon rref A [B] [--cols C]  reduced row echelon form of matrix A (or [A|B])
  tabulon --help | --version

Options:
  --format auto|custom:F,D|fractions
                             form of the results: automatic, custom (F length 0-18,
                             D precision 0-15) or exact fractions; by default from the
                             settings
  --separator CHAR           decimal separator; by default from the regional settings
  --strict                   a cell that is not a number is a data error (status 2);
                             without it the cell counts as 0 and a note goes to
                             standard error
  --steps                    the working first (exact), then a line &quot;Wynik:&quot;
                             and the result

FILE is a matrix file with one value per line (as in the program&apos;s window) or rows of
values separated by tabs, semicolons or spaces; &quot;-&quot; reads standard input. A square
matrix with one value per line has the order of the square root of the number of lines;
for tr, solve, rank and rref --cols gives the number of columns of A, for mul --cols-a.
Linear systems, the rank and the echelon form are computed exactly.
One input may hold at most 16 MiB; a matrix at most 32767 rows and columns.
Result: rows of values separated by tabs.
Exit status: 0 success, 1 the computation failed or the system is inconsistent, 2 wrong
call or data,
130 interrupted with Ctrl+C.
</translation>
    </message>
    <message>
        <source>Opcja %1 wymaga dodatniej liczby całkowitej, podano: %2.</source>
        <translation>Option %1 needs a positive whole number, given: %2.</translation>
    </message>
    <message>
        <source>Format custom:F,D wymaga F od %1 do %2 i D od %3 do %4, podano: %5.</source>
        <translation>Format custom:F,D needs F from %1 to %2 and D from %3 to %4, given: %5.</translation>
    </message>
    <message>
        <source>Nieznany format: %1 (dozwolone: auto, custom:F,D, fractions).</source>
        <translation>Unknown format: %1 (allowed: auto, custom:F,D, fractions).</translation>
    </message>
    <message>
        <source>Separator dziesiętny musi być jednym znakiem innym niż cyfra, litera, znak liczby i odstęp, podano: %1.</source>
        <translation>The decimal separator must be one character other than a digit, a letter, a sign or a blank, given: %1.</translation>
    </message>
    <message>
        <source>Opcja %1 nie przyjmuje argumentów.</source>
        <translation>Option %1 takes no arguments.</translation>
    </message>
    <message>
        <source>Nieznane polecenie: %1. Pomoc: tabulon --help</source>
        <translation>Unknown command: %1. Help: tabulon --help</translation>
    </message>
    <message>
        <source>Nieznana opcja: %1. Pomoc: tabulon --help</source>
        <translation>Unknown option: %1. Help: tabulon --help</translation>
    </message>
    <message>
        <source>Opcja %1 wymaga wartości.</source>
        <translation>Option %1 needs a value.</translation>
    </message>
    <message>
        <source>Opcja %1 nie dotyczy polecenia %2.</source>
        <translation>Option %1 does not apply to command %2.</translation>
    </message>
    <message>
        <source>Polecenie %1 wymaga jednego lub dwóch plików, podano %2.</source>
        <translation>Command %1 needs one or two files, given %2.</translation>
    </message>
    <message>
        <source>Polecenie %1 wymaga jednego pliku, podano %2.</source>
        <translation>Command %1 needs one file, given %2.</translation>
    </message>
    <message>
        <source>Polecenie %1 wymaga dwóch plików, podano %2.</source>
        <translation>Command %1 needs two files, given %2.</translation>
    </message>
    <message>
        <source>Przerwano.</source>
        <translation>Interrupted.</translation>
    </message>
    <message>
        <source>liczby wierszy pierwszej macierzy</source>
        <translation>the number of rows of the first matrix</translation>
    </message>
    <message>
        <source>%1: bez pliku B macierz musi mieć co najmniej dwie kolumny, ostatnia jest prawą stroną układu.</source>
        <translation>%1: without a file B the matrix needs at least two columns, the last being the right-hand side.</translation>
    </message>
    <message>
        <source>Nie można zapisać wyniku na standardowe wyjście (%1).</source>
        <translation>Cannot write the result to standard output (%1).</translation>
    </message>
    <message>
        <source>Nie można zapisać wyniku na standardowe wyjście.</source>
        <translation>Cannot write the result to standard output.</translation>
    </message>
    <message>
        <source>standardowe wejście: błąd odczytu (%1).</source>
        <translation>standard input: read error (%1).</translation>
    </message>
    <message>
        <source>Trwa obliczanie… </source>
        <translation>Computing… </translation>
    </message>
    <message>
        <source>%1: macierz %2 jest za duża; największy wymiar to %3.</source>
        <translation>%1: the %2 matrix is too large; the largest dimension is %3.</translation>
    </message>
    <message>
        <source>Dane wejściowe są za duże (%1: ponad %2 MiB).</source>
        <translation>The input is too large (%1: over %2 MiB).</translation>
    </message>
    <message>
        <source>Rozwiązanie ma za dużo liczb, by je wypisać: %1 (najwyżej %2).</source>
        <translation>The solution has too many numbers to print: %1 (at most %2).</translation>
    </message>
    <message>
        <source>standardowe wejście</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>%1: brak wartości.</source>
        <translation>%1: no values.</translation>
    </message>
    <message>
        <source>%1: macierz nie jest kwadratowa (%2).</source>
        <translation>%1: the matrix is not square (%2).</translation>
    </message>
    <message>
        <source>%1: macierz kwadratowa musi mieć stopień co najmniej 2.</source>
        <translation>%1: a square matrix must have order 2 or more.</translation>
    </message>
    <message>
        <source>%1: za mało wartości na macierz kwadratową stopnia 2 (%2).</source>
        <translation>%1: too few values for a square matrix of order 2 (%2).</translation>
    </message>
    <message>
        <source>%1: liczba kolumn z opcji %2 (%3) różni się od liczby kolumn macierzy (%4).</source>
        <translation>%1: the number of columns from option %2 (%3) differs from the matrix&apos;s columns (%4).</translation>
    </message>
    <message>
        <source>%1: podaj liczbę kolumn opcją %2.</source>
        <translation>%1: give the number of columns with option %2.</translation>
    </message>
    <message>
        <source>%1: liczba wierszy (%2) różni się od %3 (%4).</source>
        <translation>%1: the number of rows (%2) differs from %3 (%4).</translation>
    </message>
    <message>
        <source>liczby kolumn pierwszej macierzy</source>
        <translation>the number of columns of the first matrix</translation>
    </message>
    <message>
        <source>Wyznacznik macierzy jest równy 0
Nie można obliczyć dla tej macierzy macierzy odwrotnej</source>
        <translation>The determinant of the matrix is 0
This matrix has no inverse</translation>
    </message>
    <message>
        <source>Macierz jest stopnia większego niż 15, dlatego jej wyznacznik obliczono dokładnie, a wynik zaokrąglono jeden raz.</source>
        <translation>The matrix is of order greater than 15, so its determinant was computed exactly and the result rounded once.</translation>
    </message>
    <message>
        <source>Układ jest sprzeczny: %1.</source>
        <translation>The system is inconsistent: %1.</translation>
    </message>
    <message>
        <source> Pierwsza sprzeczna prawa strona: kolumna %1 macierzy B.</source>
        <translation> First inconsistent right-hand side: column %1 of matrix B.</translation>
    </message>
    <message>
        <source>Układ ma dokładnie jedno rozwiązanie.</source>
        <translation>The system has exactly one solution.</translation>
    </message>
    <message>
        <source>Układ ma nieskończenie wiele rozwiązań: x = x0 + %1.</source>
        <translation>The system has infinitely many solutions: x = x0 + %1.</translation>
    </message>
    <message>
        <source>rząd A = %1, rząd [A|B] = %2</source>
        <translation>rank A = %1, rank [A|B] = %2</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 godz. %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>Obliczenie wyznacznika macierzy stopnia %1 potrwa około %2.
Czy kontynuować?</source>
        <translation>Computing the determinant of a matrix of order %1 will take about %2.
Continue?</translation>
    </message>
    <message>
        <source>Macierzy nie mozna odwrocic.</source>
        <translation>The matrix cannot be inverted.</translation>
    </message>
    <message>
        <source>Informacja</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Ostrzeżenie</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Nie znaleziono wymaganej biblioteki &apos;novetto.dll&apos;</source>
        <translation>The required library &apos;novetto.dll&apos; was not found</translation>
    </message>
    <message>
        <source>Sprawdzanie nowej wersji nie powiodło się</source>
        <translation>Checking for a new version failed</translation>
    </message>
    <message>
        <source>Macierz nie jest macierzą kwadratową
Nie można obliczyć jej wyznacznika.</source>
        <translation>The matrix is not square
Its determinant cannot be computed.</translation>
    </message>
    <message>
        <source>Macierz nie jest macierzą kwadratową
Nie można obliczyć postaci odwrotnej dla niej.</source>
        <translation>The matrix is not square
Its inverse cannot be computed.</translation>
    </message>
    <message>
        <source>%1 inne</source>
        <translation>%1 others</translation>
    </message>
    <message>
        <source>%1 innych</source>
        <translation>%1 others</translation>
    </message>
    <message>
        <source>Komórka %1 nie zawierała liczby – przyjęto 0.</source>
        <translation>Cell %1 held no number – 0 was used.</translation>
    </message>
    <message>
        <source>Komórki %1 i %2 nie zawierały liczb – przyjęto 0.</source>
        <translation>Cells %1 and %2 held no numbers – 0 was used.</translation>
    </message>
    <message>
        <source>Ilość kolumn : %1</source>
        <translation>Columns : %1</translation>
    </message>
    <message>
        <source>Ilość wierszy : %1</source>
        <translation>Rows : %1</translation>
    </message>
    <message>
        <source>Ilość kolumn :</source>
        <translation>Columns :</translation>
    </message>
    <message>
        <source>Ilość wierszy :</source>
        <translation>Rows :</translation>
    </message>
    <message>
        <source>Macierz B : </source>
        <translation>Matrix B : </translation>
    </message>
    <message>
        <source>Macierz A : </source>
        <translation>Matrix A : </translation>
    </message>
    <message>
        <source>Macierz A*B : </source>
        <translation>Matrix A*B : </translation>
    </message>
    <message>
        <source>Pominięto komórki spoza największego rozmiaru macierzy (%1).</source>
        <translation>Cells beyond the largest matrix size (%1) were left out.</translation>
    </message>
    <message>
        <source>Program używa ustawień domyślnych.</source>
        <translation>The program uses the default settings.</translation>
    </message>
    <message>
        <source>qrc:/help/pl/tabulon.html</source>
        <translation>qrc:/help/en/tabulon.html</translation>
    </message>
    <message>
        <source>Tabulon – pomoc</source>
        <translation>Tabulon – help</translation>
    </message>
    <message>
        <source>Eliminacja do postaci trójkątnej górnej: tylko zamiany wierszy i dodawanie wielokrotności wierszy, więc wyznacznik zmienia jedynie znak przy każdej zamianie.</source>
        <translation>Elimination to upper triangular form: only row swaps and additions of multiples of rows, so the determinant only changes sign at each swap.</translation>
    </message>
    <message>
        <source>Metoda Gaussa–Jordana na macierzy [A | I]:</source>
        <translation>Gauss–Jordan elimination on the matrix [A | I]:</translation>
    </message>
    <message>
        <source>W kolumnie %1 macierzy A nie ma elementu niezerowego na przekątnej ani pod nią: A jest osobliwa i nie ma macierzy odwrotnej.</source>
        <translation>Column %1 of matrix A has no nonzero entry on or below the diagonal: A is singular and has no inverse.</translation>
    </message>
    <message>
        <source>Po lewej stronie stoi macierz jednostkowa, po prawej A⁻¹:</source>
        <translation>The identity matrix stands on the left, A⁻¹ on the right:</translation>
    </message>
    <message>
        <source>Macierz rozszerzona [A | B]:</source>
        <translation>The augmented matrix [A | B]:</translation>
    </message>
    <message>
        <source>Wiersz %1 ma same zera po stronie A i liczbę różną od zera w kolumnie %2 strony B.</source>
        <translation>Row %1 has only zeros on the side of A and a nonzero number in column %2 of the side of B.</translation>
    </message>
    <message>
        <source>Rząd A = rząd [A|B] = %1.</source>
        <translation>Rank A = rank [A|B] = %1.</translation>
    </message>
    <message>
        <source>Każda niewiadoma ma element wiodący: układ ma dokładnie jedno rozwiązanie, odczytane z prawej części postaci zredukowanej.</source>
        <translation>Every unknown has a pivot: the system has exactly one solution, read from the right part of the reduced form.</translation>
    </message>
    <message>
        <source>Niewiadome swobodne: %1.</source>
        <translation>Free unknowns: %1.</translation>
    </message>
    <message>
        <source>x0: niewiadome swobodne równe 0, bazowe z prawej części postaci zredukowanej; vj: tj = 1, pozostałe swobodne 0, bazowe to liczby przeciwne do współczynników przy tej niewiadomej.</source>
        <translation>x0: the free unknowns 0, the basic ones from the right part of the reduced form; vj: tj = 1, the other free ones 0, the basic ones the opposites of the coefficients of that unknown.</translation>
    </message>
    <message>
        <source>Macierz:</source>
        <translation>Matrix:</translation>
    </message>
    <message>
        <source>Postać schodkowa zredukowana; kolumny z elementem wiodącym: %1; rząd = %2.</source>
        <translation>Reduced row echelon form; pivot columns: %1; rank = %2.</translation>
    </message>
    <message>
        <source>brak</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Z definicji: suma po wszystkich permutacjach (σ(1), …, σ(n)) iloczynów a(1,σ(1))·…·a(n,σ(n)), każdy ze znakiem permutacji.</source>
        <translation>By the definition: the sum over all permutations (σ(1), …, σ(n)) of the products a(1,σ(1))·…·a(n,σ(n)), each with the permutation&apos;s sign.</translation>
    </message>
    <message>
        <source>Każdy element iloczynu C = A · B jako suma iloczynów: c(i,j) = a(i,1)·b(1,j) + … + a(i,p)·b(p,j).</source>
        <translation>Each entry of the product C = A · B as a sum of products: c(i,j) = a(i,1)·b(1,j) + … + a(i,p)·b(p,j).</translation>
    </message>
    <message>
        <source>Aᵀ: element z wiersza i i kolumny j przechodzi do wiersza j i kolumny i (wiersze A stają się kolumnami Aᵀ).</source>
        <translation>Aᵀ: the entry in row i and column j moves to row j and column i (the rows of A become the columns of Aᵀ).</translation>
    </message>
    <message>
        <source>Zmiana była zbyt duża, by ją zapamiętać do cofnięcia; historia zmian zaczyna się od nowa.</source>
        <translation>The change was too large to keep for undo; the history of changes starts afresh.</translation>
    </message>
    <message>
        <source>Kroki obliczeń pominięto: macierz ma więcej niż %1 wierszy lub kolumn, a zapis kroków byłby zbyt długi, by dało się go śledzić.</source>
        <translation>The computation steps were left out: the matrix has more than %1 rows or columns, and the steps would be too long to follow.</translation>
    </message>
    <message>
        <source>Uwaga: wynik obliczony w arytmetyce 80-bitowej odbiega od dokładnego (%1).</source>
        <translation>Note: the result computed in 80-bit arithmetic differs from the exact one (%1).</translation>
    </message>
    <message>
        <source>dokładnie: %1</source>
        <translation>exactly: %1</translation>
    </message>
    <message>
        <source>wiersz %1, kolumna %2 – dokładnie: %3</source>
        <translation>row %1, column %2 – exactly: %3</translation>
    </message>
    <message>
        <source>dokładnie wyznacznik macierzy jest równy 0 i macierz odwrotna nie istnieje</source>
        <translation>exactly, the determinant is 0 and the inverse matrix does not exist</translation>
    </message>
    <message>
        <source>nieznany znak ucieczki w wierszu %1</source>
        <translation>unknown escape in line %1</translation>
    </message>
    <message>
        <source>plik jest ucięty po wierszu %1</source>
        <translation>the file is cut short after line %1</translation>
    </message>
    <message>
        <source>plik nie jest zapisany w UTF-8</source>
        <translation>the file is not written in UTF-8</translation>
    </message>
    <message>
        <source>to nie jest plik sesji tego programu</source>
        <translation>this is not this program&apos;s session file</translation>
    </message>
    <message>
        <source>nieoczekiwany wiersz %1</source>
        <translation>unexpected line %1</translation>
    </message>
    <message>
        <source>nieznana macierz w wierszu %1</source>
        <translation>unknown matrix in line %1</translation>
    </message>
    <message>
        <source>niewłaściwy rozmiar macierzy w wierszu %1</source>
        <translation>wrong matrix size in line %1</translation>
    </message>
    <message>
        <source>dane po wierszu końca</source>
        <translation>data after the end line</translation>
    </message>
    <message>
        <source>wierszy i kolumn macierzy %1</source>
        <translation>rows and columns of matrix %1</translation>
    </message>
    <message>
        <source>i</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Liczba %1</source>
        <translation>Number of %1</translation>
    </message>
    <message>
        <source>Wynik dotyczy poprzednich danych – oblicz ponownie</source>
        <translation>The result is for the previous data – compute again</translation>
    </message>
    <message>
        <source>Równania m : %1
Niewiadome n : %2
Prawe strony k : %3</source>
        <translation>Equations m : %1
Unknowns n : %2
Right-hand sides k : %3</translation>
    </message>
    <message>
        <source>za mało pamięci</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>Nie można przywrócić macierzy z poprzedniego uruchomienia (%1).
Okno otwarto bez nich.</source>
        <translation>Cannot restore the matrices from the previous run (%1).
The window opened without them.</translation>
    </message>
    <message>
        <source>Wyznacznik macierzy A</source>
        <translation>Determinant of matrix A</translation>
    </message>
    <message>
        <source>Transponowanie macierzy A</source>
        <translation>Transpose of matrix A</translation>
    </message>
    <message>
        <source>Macierz odwrotna A⁻¹</source>
        <translation>Inverse matrix A⁻¹</translation>
    </message>
    <message>
        <source>Iloczyn macierzy A · B</source>
        <translation>Product of matrices A · B</translation>
    </message>
    <message>
        <source>Rozwiązanie układu A · X = B</source>
        <translation>Solution of the system A · X = B</translation>
    </message>
    <message>
        <source>Rząd i postać schodkowa macierzy [A | B]</source>
        <translation>Rank and echelon form of the matrix [A | B]</translation>
    </message>
    <message>
        <source>Iloczyn C = A · B. Elementów nie rozpisano jako sum iloczynów: każda suma miałaby %1 składników, a czytelnie, w jednym wierszu, rozpisujemy sumy najwyżej %2 składników.</source>
        <translation>Product C = A · B. The entries are not written out as sums of products: each sum would have %1 terms, and a sum stays readable on one line with at most %2 terms.</translation>
    </message>
</context>
</TS>
