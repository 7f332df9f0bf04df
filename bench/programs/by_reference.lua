-- Lua has no reference parameters: the two variables are fields of a table
-- that the function receives.
local g = { a = 0, b = 1 }
local function step(r)
  local t = (r.a + r.b) % 1000000
  r.a = r.b
  r.b = t
end
for k = 1, 5000000 do
  step(g)
end
print(g.a)
