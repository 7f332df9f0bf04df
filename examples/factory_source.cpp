// The text of the Recursion Factory program: a block of settings a learner
// changes to produce very different recursive patterns, the recursive
// method that draws them, and main. 91 lines, the last one empty.

#include "examples/factory_source.h"

namespace velkor {

// The text ends in "}" followed by an empty line, so cutting at newlines gives 91 lines, the last
// one empty. With the settings shown, halfAngle = 90 - 180/6 = 60. slowLev = 5 + 1 - 3 = 3, which
// is under the cap of levels - 1 = 4, so depths 1 and 2 draw unseen. Sizes run 240, 80, 26, 8, 2.
// (col + colInc - 1) % 7 + 1 takes colours 1, 5, 2, 6, 3. main draws nothing when 180 % numSides
// is not 0.
const char* const kFactorySource = R"tgj(Program RecursionFactory
{
 /* RECURSION FACTORY: change the settings below
    and run the program again to make new
    patterns. Keep every value a whole number. */

 int numSides = 6;   // sides of the polygon
 int initSize = 240; // initial side length
 int shrink = 40;    // shrink by n/120 at each level
 int rAngle = 180;   // recursion angle from the
                     // centre line
 int polyGap = 0;    // gap n/120 at that angle
 int levels = 5;     // levels of recursion
 int slowDraw = 3;   // levels drawn slowly
 int mode = 1;       // 1 lines, 2 blots, 3 circles
 int firstCol = 1;   // colour of the first level
 int colInc = 4;     // colour increment per level
 int minThick = 1;   // minimum line thickness
 int addThick = 0;   // extra thickness per level,
                     // in twelfths
 int circSize = 60;  // radius n/120 of the side

 // worked out by main from the settings above
 int halfAngle;      // half a corner of the polygon
 int slowLev;        // below this level: no update

 /* recurse draws one polygon, and at its corners
    smaller polygons. flag is 1 for the first one;
    the others skip the corner they hang from. */
 void recurse(int flag, int size, int depth, int col)
 {
  int x;
  int y;
  int d;
  for (int side = 1; side <= numSides; side++)
  {
   if (depth < slowLev)
    noupdate();       // draw the small ones unseen
   else
    update();
   colour(col);
   thickness(minThick + depth * addThick / 12);
   if (mode == 1)
    forward(size);
   else
   {
    penup();
    forward(size);
    pendown();
    if (mode == 2)
     blot(size * circSize / 120);
    else
     circle(size * circSize / 120);
   }
   if ((depth > 1) & ((flag == 1) | (side < numSides)))
   {
    x = turtx;        // remember the corner ...
    y = turty;
    d = turtd;
    right(180 - halfAngle + rAngle); // 180: out
    penup();
    forward(size * polyGap / 120);
    pendown();
    left(halfAngle);  // centre the new polygon
    recurse(0, size * shrink / 120, depth - 1,
     (col + colInc - 1) % 7 + 1);
    turtx = x;        // ... and go back to it
    turty = y;
    turtd = d;
   }
   right(360 / numSides);
  }
 }

 void main()
 {
  blank(black);
  if (180 % numSides == 0)
  {
   halfAngle = 90 - 180 / numSides;
   slowLev = levels + 1 - slowDraw;
   if (slowLev > levels - 1)
    slowLev = levels - 1;
   movexy(0, initSize); // to the bottom corner
   left(halfAngle);
   recurse(1, initSize, levels, firstCol);
   update();            // show the finished pattern
  }
 }
}

)tgj";

}  // namespace velkor
