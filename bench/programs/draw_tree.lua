-- The turtle turns by right angles only; the drawing is a list of line
-- segments.
local lines, n = {}, 0
local x, y, dir = 500, 900, 0  -- dir: 0 up, 1 right, 2 down, 3 left
local dxs, dys = { [0] = 0, 1, 0, -1 }, { [0] = -1, 0, 1, 0 }
local total = 0
local floor = math.floor
local function forward(size)
  local nx, ny = x + dxs[dir] * size, y + dys[dir] * size
  lines[n + 1], lines[n + 2], lines[n + 3], lines[n + 4] = x, y, nx, ny
  n = n + 4
  x, y = nx, ny
end
local function turn(quarters) dir = (dir + quarters) % 4 end
local function tree(size, depth)
  forward(size)
  if depth > 1 then
    turn(-1)
    tree(floor(size / 2) + 1, depth - 1)
    turn(2)
    tree(floor(size / 2) + 1, depth - 1)
    turn(-1)
  else
    total = (total + x * 3 + y) % 1000003
  end
  forward(-size)
end
tree(400, 18)
print(total)
