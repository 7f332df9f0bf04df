// The texts of the skeleton program and the fifteen illustrative programs.
// Each text is a complete program followed by comments that explain it to a
// learner; example_table.cpp cuts them into the numbered lines of the table.
// Limits every text keeps (checked by the tests): at most 45 lines, at most
// 56 characters a line, printable characters only.

#include "examples/example_sources.h"

namespace velkor {

namespace {

// Each raw string starts its first line right after the opening delimiter and ends with a newline,
// so the last program line is "}". Here var1 = 100 gives a green blot of radius 100 at the
// turtle's starting point.
constexpr const char* kSkeleton = R"tgj(Program progname
{
 void main()
 {
  int var1 = 100;
  colour(green);
  blot(var1);
 }
}
)tgj";

// The turtle draws a red blot of radius 50, then three lines of length 300, 250 and 350. The turns
// are right(90) and then right(135), so the pen ends on a black blot of radius 20. Each pause(400)
// separates the steps.
constexpr const char* kSimpleDrawing = R"tgj(Program SimpleDrawing
{
 /* The turtle starts in the middle of the canvas,
    at (500, 500), facing up the screen (north). */
 void main()
 {
  colour(red);       // choose a pen colour by name
  blot(50);          // filled circle of radius 50
  pause(400);        // wait 400 milliseconds
  thickness(9);      // a thicker pen
  colour(blue);
  forward(300);      // move and draw a line
  pause(400);
  right(90);         // turn 90 degrees clockwise
  colour(green);
  forward(250);
  pause(400);
  right(135);
  thickness(4);
  colour(magenta);
  forward(350);
  pause(400);
  colour(black);
  blot(20);          // mark where the turtle ended
 }
}

// Each command ends with a semicolon. The program
// runs the commands of "main" one after another.
// "pause" lets you watch each step as it happens.
// Text after "//" is a comment to the end of the
// line; "/*" starts a comment that can run over
// several lines until "*/". Comments are for the
// reader: the computer ignores them.
// Try: change the numbers, then run again.
)tgj";

// Integer division makes the blot radius n/2+2 run from 2 (n = 1) to 22 (n = 40). Each step is n*6
// long, up to 240, and the ring radius runs from 6 to 45.
constexpr const char* kForLoop = R"tgj(Program CountingLoop
{
 void main()
 {
  penup();           // move without drawing lines
  thickness(2);
  for (int n = 1; n <= 40; n++)
  {
   forward(n * 6);   // each step is longer
   right(25);
   colour(red);
   blot(n / 2 + 2);  // small dot, growing slowly
   colour(blue);
   circle(n + 5);    // ring round it
  }
 }
}

// "for (int n = 1; n <= 40; n++)" repeats the block
// in braces 40 times: n starts at 1, the test
// "n <= 40" is checked before each repetition, and
// "n++" adds 1 to n after each one.
// Because each step is longer than the last, the
// turtle spirals outwards. The spiral grows beyond
// the canvas: choose "Canvas (-1000,-1000) to
// (1000,1000)" in the Layout menu and run again to
// see all of it.
)tgj";

// The shapes sit on a grid of centres from (100,100) to (900,900), spaced 100 apart. Circle radius
// col*5 runs from 5 to 45 across the grid, and blot radius row*4 from 4 to 36 down it.
constexpr const char* kNestedLoops = R"tgj(Program NestedLoops
{
 void main()
 {
  thickness(2);
  for (int row = 1; row <= 9; row++)
  {
   for (int col = 1; col <= 9; col++)
   {
    setxy(col * 100, row * 100);
    colour(blue);
    circle(col * 5);   // wider to the right
    colour(red);
    blot(row * 4);     // bigger further down
   }
  }
 }
}

// The inner loop runs nine times for every turn of
// the outer loop, so 81 shapes are drawn in all.
// "row" and "col" are declared inside the "for"
// headings: each exists only inside its loop.
// "row++" and "col++" use the increment operator,
// which adds 1 to a variable.
// setxy(x, y) moves the turtle without drawing;
// y grows downwards on the canvas.
// Try: swap row and col in the two sizes.
)tgj";

// The four right(90) turns add up to 360, so each square leaves the heading unchanged. Only
// right(20) moves it on, and 18 squares give 18*20 = 360, which brings turtd back to 0 and ends
// the do loop.
constexpr const char* kSimpleMethod = R"tgj(Program SimpleMethod
{
 void square()
 {
  forward(200);
  right(90);
  forward(200);
  right(90);
  forward(200);
  right(90);
  forward(200);
  right(90);
 }

 void main()
 {
  thickness(3);
  colour(blue);
  do
  {
   square();
   right(20);
  } while (turtd != 0);
 }
}

// "square" is a method: a named group of commands.
// Writing square(); in main runs all of them.
// The square ends where it began, facing the same
// way, so each square turns 20 degrees from the last.
// "turtd" holds the turtle's direction: 0 is north.
// The do loop draws a square first and then checks
// its condition; it stops when the turtle faces
// north again, after 18 squares.
// A method must be declared before it is called,
// which is why main comes last.
)tgj";

// The sizes run 800, 720, ..., 80, which is ten squares. Each square starts at its bottom-left
// corner, at movexy(-side/2, side/2), and the last movexy undoes that move, so all ten share the
// turtle's centre.
constexpr const char* kMethodParameter = R"tgj(Program MethodWithParameter
{
 void square(int side)
 {
  penup();
  movexy(-side / 2, side / 2);
  pendown();
  for (int k = 1; k <= 4; k++)
  {
   forward(side);
   right(90);
  }
  penup();
  movexy(side / 2, -side / 2);
  pendown();
 }

 void main()
 {
  thickness(2);
  colour(red);
  for (int size = 800; size > 0; size -= 80)
   square(size);
 }
}

// "int side" is a parameter: each call of square
// gives it a value, so one method draws squares of
// every size. square(800) draws the largest.
// The loop counts down: "size -= 80" takes 80 from
// size each time, until size is no longer above 0.
// movexy(dx, dy) moves the turtle by dx across and
// dy down; the square is centred on the turtle, and
// the last movexy brings the turtle back there.
)tgj";

// triangle(640) recurses through 320, 160, 80, 40 and 20. triangle(10) fails the size >= 20 test
// and draws nothing, so sides of six sizes are drawn. setxy(180, 830) and right(30) place the
// outer triangle on the canvas.
constexpr const char* kRecursion = R"tgj(Program Recursion
{
 void triangle(int size)
 {
  if (size >= 20)
  {
   for (int side = 1; side <= 3; side++)
   {
    triangle(size / 2);
    forward(size);
    right(120);
   }
  }
 }

 void main()
 {
  colour(green);
  setxy(180, 830);
  right(30);
  triangle(640);
 }
}

// A recursive method calls itself. "triangle"
// draws a triangle, and at each corner first draws
// a triangle half the size, which does the same at
// its own corners, and so on.
// The test "size >= 20" is the terminating
// condition: small triangles call nothing more.
// Without it the calls would never end.
// Try: change 20 to 80, or to 10.
)tgj";

// The ball is a blot of radius 40, and the 40 and 960 bounds keep it on a 1000-wide canvas. Each
// test reverses the matching speed, so 9 across becomes -9 at a side wall.
constexpr const char* kWhileLoop = R"tgj(Program WhileLoop
{
 void main()
 {
  int vx;
  int vy;
  int moves;
  vx = 9;            // speed across
  vy = 6;            // speed down
  moves = 0;
  colour(red);
  while (moves < 400)
  {
   noupdate();       // draw the frame unseen...
   blank(white);
   movexy(vx, vy);
   blot(40);
   update();         // ...then show it at once
   pause(10);
   if ((turtx < 40) | (turtx > 960))
    vx = -vx;         // bounce off a side
   if ((turty < 40) | (turty > 960))
    vy = -vy;         // bounce off top or bottom
   moves++;
  }
 }
}

// vx, vy and moves are local variables of main:
// they are declared first and given values later.
// The while loop checks "moves < 400" before each
// frame, so the ball moves 400 times.
// noupdate() hides drawing until update(): the old
// ball is wiped and the new one drawn before the
// screen changes, so the ball does not flicker.
// "|" means "or": either test makes it bounce.
)tgj";

// This is the same motion as the while version, and the loop body still runs 400 times. Here moves
// is tested after each frame instead of before it.
constexpr const char* kDoLoop = R"tgj(Program DoLoop
{
 void main()
 {
  int vx = 9;
  int vy = 6;
  int moves = 0;
  colour(blue);
  do
  {
   noupdate();
   blank(white);
   movexy(vx, vy);
   blot(40);
   update();
   pause(10);
   if ((turtx < 40) | (turtx > 960))
    vx = -vx;
   if ((turty < 40) | (turty > 960))
    vy = -vy;
   moves++;
  } while (moves < 400);
 }
}

// The same bouncing ball, with a do loop. A do
// loop runs its body first and tests afterwards,
// so the body always runs at least once.
// "int vx = 9;" declares a variable and gives it
// its first value in one statement.
// Try: change the speeds, or make the ball leave a
// trail by taking out blank(white).
)tgj";

// stairs(5, 120, 80) stacks blocks k = 0..4. For example, k = 4 is block(480, 600, 120, 400), so
// the top step ends at x = 600 and y = 600. throwBall starts at (560, 585), just above it, with vy
// = -28. Adding 2 per step makes the ball rise for 14 steps and then fall until turty reaches 990.
constexpr const char* kCombining = R"tgj(Program CombiningStructures
{
 void block(int x, int y, int w, int h)
 {
  setxy(x, y);       // each move remembers a point
  movexy(w, 0);
  movexy(0, h);
  movexy(-w, 0);
  polygon(4);        // fill the last four points
 }

 void stairs(int count, int width, int rise)
 {
  for (int k = 0; k < count; k++)
   block(k * width, 1000 - (k + 1) * rise,
    width, (k + 1) * rise);
 }

 void throwBall(int x, int y, int vx, int vy)
 {
  setxy(x, y);
  while (turty < 990)
  {
   blot(10);
   movexy(vx, vy);
   vy += 2;          // gravity pulls it down
   pause(20);
  }
 }

 void main()
 {
  colour(green);
  stairs(5, 120, 80);
  colour(red);
  throwBall(560, 585, 8, -28);
 }
}

// Methods may take several parameters, each with
// its own type and name, separated by commas.
// "polygon" fills the shape made by the most
// recently remembered points. The ball's speed
// down, vy, grows on every step: a falling curve.
)tgj";

// Both loops turn a full circle: 72 turns of 5 degrees and 36 turns of 10 degrees each add up to
// 360. In the first loop, k % 6 + 1 gives the repeating colours 1..6, so each colour covers 12
// spokes.
constexpr const char* kCyclingColours = R"tgj(Program CyclingColours
{
 void main()
 {
  thickness(6);
  for (int k = 0; k < 72; k++)
  {
   colour(k % 6 + 1);   // colours 1 to 6 in turn
   forward(420);
   back(420);
   right(5);
  }
  for (int k = 0; k < 36; k++)
  {
   randcol(7);          // any colour from 1 to 7
   forward(200);
   blot(25);
   back(200);
   right(10);
  }
 }
}

// "%" gives the remainder of a division: k % 6 is
// 0, 1, 2, 3, 4, 5, 0, 1, ... as k counts up, so
// colour(k % 6 + 1) cycles through colours 1 to 6.
// Numbered colours: 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 yellow, 7 white, 8 black.
// randcol(7) picks one of colours 1 to 7 at random.
// Both loops may use the name k: each k exists
// only inside its own loop.
)tgj";

// size = size % 50 + 7 keeps sizes below 57 and wraps them around. For example, 10, 17, 24, 31,
// 38, 45, then 52, then 52 % 50 + 7 = 9. The while (true) loop has no exit of its own.
constexpr const char* kBooleans = R"tgj(Program UsingBooleans
{
 void shape(int size, boolean filled)
 {
  if (filled)
   blot(size);
  else
   circle(size);
 }

 void main()
 {
  boolean solid = true;
  int size = 10;
  thickness(3);
  while (true)
  {
   randcol(6);
   shape(size, solid);
   solid = !solid;    // true becomes false ...
   forward(250);
   right(100);
   size = size % 50 + 7;
   pause(100);
  }
 }
}

// A boolean is either true or false. "filled"
// chooses between a blot and a circle, and "!"
// (not) switches "solid" on each pass.
// "while (true)" never stops by itself: press STOP
// (the RUN button) to end the program.
)tgj";

// turn is computed with integer division. For 8 parts, turn = 45, which is split into right(30)
// and right(15). For 18 parts, turn = 20, which gives 13 and 7. Each ring's turns add up to
// exactly 360. polygon(4) uses the two points on each radius after forget(1) drops the centre.
constexpr const char* kPolygonForget = R"tgj(Program PolygonAndForget
{
 void ring(int inner, int outer, int parts)
 {
  int turn = 360 / parts;
  for (int k = 0; k < parts; k++)
  {
   randcol(6);
   forward(inner);      // point 1
   forward(outer - inner); // point 2
   back(outer);         // back at the centre ...
   forget(1);           // ... but drop that point
   right(turn * 2 / 3);
   forward(outer);      // point 3
   back(outer - inner); // point 4
   polygon(4);          // fill points 1 to 4
   back(inner);
   right(turn - turn * 2 / 3);
  }
 }

 void main()
 {
  penup();
  ring(60, 140, 8);
  ring(160, 260, 12);
  ring(280, 400, 18);
  ring(420, 480, 24);
 }
}

// Every move of the turtle remembers the point it
// reaches, even with the pen up. polygon(4) fills
// the shape on the last four points remembered.
// forget(1) drops the last point remembered, so the
// return to the centre is not used by polygon.
)tgj";

// r runs 200, 196, ..., 4, so each sphere draws 50 blots. The first starts at #FF0000 and adds
// #000404 49 times, ending at #FFC4C4. The added parts never carry into the next colour byte.
constexpr const char* kColour3D = R"tgj(Program ColourEffects
{
 void sphere(int x, int y, int radius,
  int shade, int step)
 {
  for (int r = radius; r > 0; r -= 4)
  {
   colour(shade);
   setxy(x - (radius - r) / 3, y - (radius - r) / 3);
   blot(r);
   shade += step;     // a little lighter each time
  }
 }

 void main()
 {
  blank(black);
  // red, lightened by adding green and blue
  sphere(330, 330, 200, #FF0000, #000404);
  // blue, lightened by adding green and red
  sphere(680, 680, 200, 0xFF0000, 0x000404);
 }
}

// Each sphere is a stack of blots, each smaller and
// lighter than the last and moved towards the top
// left, which looks like light shining on a ball.
// Colours can be written as hexadecimal numbers in
// two ways. After "#" the digits are RRGGBB (red,
// green, blue), so #FF0000 is red. After "0x" they
// are BBGGRR, so 0xFF0000 is blue. So #000404 adds
// to green and blue, but 0x000404 to green and red.
)tgj";

// The headings 0, 170, 340, ... (mod 360) use every multiple of 10 once over the 36 steps, because
// 36*170 = 17*360. The lines therefore cancel, and the turtle ends about where star began,
// (300,700). swap then moves it to about (700,300) for the second star.
constexpr const char* kReferenceParameters = R"tgj(Program ReferenceParameters
{
 void grow(Integer value, int by, int limit)
 {
  value += by;         // changes the caller's variable
  if (value > limit)
   value -= limit;
 }

 void swap(Integer a, Integer b)
 {
  int keep = a;
  a = b;
  b = keep;
 }

 void star()
 {
  for (int k = 1; k <= 36; k++)
  {
   colour(k % 6 + 1);
   forward(300);
   grow(turtd, 170, 360);   // turns the turtle
   grow(turtt, 1, 6);       // changes its pen
  }
 }

 void main()
 {
  setxy(300, 700);
  star();
  swap(turtx, turty);       // jump across
  star();
 }
}

// An "Integer" parameter is a reference to the
// variable passed in: assigning to it changes that
// variable. grow(turtd, ...) turns the turtle by
// changing turtd; swap exchanges turtx and turty.
// An "int" parameter only gets a copy of a value.
// Needs "Enable Integer and Boolean reference
// parameters" in the Compile menu.
)tgj";

// Each call updates one ball's four variables through its Integer parameters. The 50 and 950
// bounds match the blot radius of 50. ax, ay and the other variables live in main, so they persist
// between frames.
constexpr const char* kMultipleBalls = R"tgj(Program MultipleBalls
{
 void ball(Integer x, Integer y, Integer vx,
  Integer vy, int shade)
 {
  x += vx;
  y += vy;
  if ((x < 50) | (x > 950))
   vx = -vx;
  if ((y < 50) | (y > 950))
   vy = -vy;
  setxy(x, y);
  colour(shade);
  blot(50);
 }

 void main()
 {
  int ax = 200;
  int ay = 300;
  int avx = 9;
  int avy = 6;
  int bx = 700;
  int by = 600;
  int bvx = -7;
  int bvy = 11;
  while (true)
  {
   noupdate();
   blank(white);
   ball(ax, ay, avx, avy, red);
   ball(bx, by, bvx, bvy, blue);
   update();
   pause(20);
  }
 }
}

// One method moves either ball: its Integer
// parameters refer to the variables of that ball,
// so the method can change the ball's position and
// speed. Press STOP to end. Needs reference
// parameters on in the Compile menu.
)tgj";

}  // namespace

// The order fixes the entry numbers used by the Help menu, the table's index and the file names
// example01 to example15, with the skeleton first at 0. Entries 14 and 15 have "Integer" in their
// titles, which hides them while reference parameters are off.
const ExampleSource kExampleSources[kExampleEntries] = {
    {"Skeleton program", kSkeleton},
    {"Simple drawing with pauses", kSimpleDrawing},
    {"\"for\" (counting) loop", kForLoop},
    {"Nested \"for\" loops", kNestedLoops},
    {"Simple method", kSimpleMethod},
    {"Method with parameter", kMethodParameter},
    {"Recursion", kRecursion},
    {"\"while\" loop", kWhileLoop},
    {"\"do\" loop", kDoLoop},
    {"Combining structures", kCombining},
    {"Cycling colours", kCyclingColours},
    {"Using Booleans", kBooleans},
    {"Using \"polygon\" with \"forget\"", kPolygonForget},
    {"3-D effects with colour", kColour3D},
    {"Reference (Integer) parameters", kReferenceParameters},
    {"Multiple balls (using Integer)", kMultipleBalls},
};

}  // namespace velkor
