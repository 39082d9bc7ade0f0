-- One player per wrk thread (run with as many threads as connections): it registers,
-- logs in and loads its record, then sends the mix of requests on its keep-alive
-- connection, waiting `think` milliseconds after each reply. With one connection per
-- thread every reply belongs to the request just sent, so each request is timed and
-- counted by its kind. Arguments after "--": think ms, get %, catalogue %, finishrace %.
local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } kestrun_timespec;
int clock_gettime(int clock, kestrun_timespec* out);
]]
local clock = ffi.new("kestrun_timespec")
local function nowMs()
  ffi.C.clock_gettime(1, clock) -- CLOCK_MONOTONIC
  return tonumber(clock.tv_sec) * 1000 + tonumber(clock.tv_nsec) / 1e6
end

local threads = {}
local started = 0

function setup(thread)
  started = started + 1
  thread:set("index", started)
  table.insert(threads, thread)
end

local catalogue = { "getavailableitems", "getrules", "getalltracktypes", "getavailablecars",
  "getavailabletrackparts" }
local headers = { ["Content-Type"] = "application/json" }

function init(args)
  think = tonumber(args[1]) or 0
  share = { get = tonumber(args[2]) or 65, catalogue = tonumber(args[3]) or 30 }
  math.randomseed(index * 7919 + os.time())
  phase = "register"
  -- Milliseconds per request, by kind; flat tables, the only kind that thread:get
  -- hands over whole.
  samples_get, samples_catalogue, samples_finishrace = {}, {}, {}
  failures = 0
  firstAt, lastAt = 0, 0
end

-- A fresh idempotency key, as the client sends with every request.
local function key()
  local t = {}
  for i = 1, 4 do t[i] = string.format("%08x", math.random(0, 0x7fffffff)) end
  return table.concat(t)
end

local function post(path, body)
  headers["Idempotency-Key"] = key()
  sentAt = nowMs()
  return wrk.format("POST", path, headers, body)
end

function request()
  kind = nil
  if phase == "register" then return post("/auth/register", '{"password":"muvo","clientversion":3}') end
  if phase == "login" then return post("/auth/login", '{"password":"' .. password .. '"}') end
  local base = "/player/" .. sid .. "/"
  if phase == "load" then return post(base .. "get", '{"clientversion":3}') end
  local roll = math.random(100)
  if roll <= share.get then
    kind = "get"
    return post(base .. "get", '{"clientversion":3}')
  elseif roll <= share.get + share.catalogue then
    kind = "catalogue"
    return post(base .. catalogue[math.random(#catalogue)], '{"clientversion":3}')
  end
  kind = "finishrace"
  return post(base .. "finishrace", string.format(
    '{"mytime":%d,"styles":{"frontflips":1,"collected":{"gadgetcoinssmall":3}},"ticketid":"%s","carid":"%s","clientversion":3}',
    40 + math.random(0, 6), ticket, car))
end

-- Paced players start spread over one pause, not all at once.
function delay()
  if phase ~= "mix" or think == 0 then return 0 end
  if firstAt == 0 then return math.random(0, think) end
  return think
end

function response(status, _, body)
  local now = nowMs()
  if phase == "mix" then
    if firstAt == 0 then firstAt = sentAt end
    lastAt = now
    local list = _G["samples_" .. kind]
    list[#list + 1] = now - sentAt
    if status < 200 or status > 299 then failures = failures + 1 end
    if kind == "finishrace" then ticket = body:match('"randomticketid":"([^"]+)"') or ticket end
    return
  end
  local ok = status == 200
  if phase == "register" then
    password = ok and body:match('"password":"([^"]+)"')
    phase = "login"
  elseif phase == "login" then
    sid = ok and body:match('"sessionid":"([^"]+)"')
    phase = "load"
  else
    car = ok and body:match('"cardbids":%["([^"]+)"')
    ticket = ok and body:match('"randomticketid":"([^"]+)"')
    phase = "mix"
  end
  if not (password and (phase ~= "load" or sid) and (phase ~= "mix" or (car and ticket))) then
    failures = failures + 1
    io.stderr:write("player " .. index .. " could not start: " .. status .. " " .. body .. "\n")
    wrk.thread:stop()
  end
end

local function percentile(sorted, p)
  if #sorted == 0 then return 0 end
  return sorted[math.min(#sorted, math.floor(p * (#sorted - 1) + 0.5) + 1)]
end

-- "failed" counts the replies that were not 2xx and the requests that got no reply
-- (wrk's connect, read, write and time-out errors); server_wrk.sh fails on any.
function done(summary)
  local all = { get = {}, catalogue = {}, finishrace = {} }
  local errors = summary.errors
  local everything, from, to = {}, math.huge, 0
  local fails = errors.connect + errors.read + errors.write + errors.timeout
  for _, t in ipairs(threads) do
    for k, into in pairs(all) do
      for _, ms in ipairs(t:get("samples_" .. k)) do
        into[#into + 1] = ms
        everything[#everything + 1] = ms
      end
    end
    fails = fails + t:get("failures")
    local first, last = t:get("firstAt"), t:get("lastAt")
    if first > 0 then from = math.min(from, first) end
    to = math.max(to, last)
  end
  local seconds = math.max(0.001, (to - from) / 1000)
  table.sort(everything)
  io.write(string.format("players %d, %.1f s: %d requests, %.0f requests/s, all p50 %.2f p99 %.2f ms, failed %d\n",
    #threads, seconds, #everything, #everything / seconds, percentile(everything, 0.5), percentile(everything, 0.99), fails))
  for _, k in ipairs({ "get", "catalogue", "finishrace" }) do
    local list = all[k]
    if #list > 0 then
      table.sort(list)
      io.write(string.format("  %-10s %7.0f/s  p50 %7.2f  p99 %7.2f  max %7.2f ms\n", k, #list / seconds,
        percentile(list, 0.5), percentile(list, 0.99), list[#list]))
    end
  end
end
