-- The drawing is a list of line segments.
local lines, n = {}, 0
local x, y = 500, 500
local sum = 0
local function drawxy(dx, dy)
  lines[n + 1], lines[n + 2], lines[n + 3], lines[n + 4] = x, y, x + dx, y + dy
  n = n + 4
  x, y = x + dx, y + dy
end
for k = 1, 1000000 do
  drawxy(k % 7 - 3, k % 5 - 2)
  sum = (sum + x * 3 + y) % 1000003
end
print(sum)
