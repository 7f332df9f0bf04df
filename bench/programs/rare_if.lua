local s = 0
local hits = 0
for k = 1, 20000000 do
  s = s + k % 7
  if k % 1000 == 0 then
    hits = hits + 1
  end
end
print((s + hits) % 1000000)
