local sum = 0
local function add(v)
  sum = (sum + v) % 1000003
end
for i = 1, 3000 do
  for j = 1, 3000 do
    add(i * j % 7)
  end
end
print(sum)
